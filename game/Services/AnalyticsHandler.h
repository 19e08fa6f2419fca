// AnalyticsHandler: starts the analytics session and brings up the social-network SDK for
// app-event logging. It lives on a scene object that survives scene loads, so the session runs
// from the first start-up to the end of the application; copies that come with a reloaded
// scene destroy themselves.
//
// The SDKs answer on the main thread (the social SDK completes its start at the next frame),
// so nothing here is locked.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace Game::Scripts::Core {

class AnalyticsHandler : public engine::Behaviour {
public:
    static inline AnalyticsHandler* instance = nullptr;  // the surviving instance; set once

    // -- creation and end of the application
    // Registers the instance (or destroys this copy), starts the analytics session and
    // starts (or re-activates) the social SDK.
    void Awake() override;
    // Ends the analytics session.
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // -- app events
    // Same as SendEvent(s, s).
    static void SendEvent(const std::string& s);
    // Logs an app event named `key` with the parameters key -> key and label -> label (one
    // entry when they are equal); skipped while the social SDK is not initialised.
    static void SendEvent(const std::string& key, const std::string& label);

private:
    // The social SDK finished starting: report the activation, or log the failure.
    static void InitCallback();
    // The game was hidden or shown: the game stands still while hidden.
    static void OnVisibilityChanged(bool isGameShown);
    // Kept for events that should be sent once; does nothing.
    void SendEventForOnce(const std::string& key, const std::string& label);
};

}  // namespace Game::Scripts::Core
