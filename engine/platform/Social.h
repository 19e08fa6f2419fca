// Social: the social-network SDK (initialised or not, initialise with a completion and a
// visibility callback, app activation, app events with parameters). There is no network
// behind it: each call is recorded as one JSON line in social.jsonl in the data folder (see
// CallRecorder).
//
// Initialisation completes like the real SDK's, later and on the main thread: Init records the
// call, and at the start of the next frame (this system's input hook) the SDK becomes
// initialised, if an app id and a client token are configured, and the completion callback
// runs. The visibility callback runs when the platform reports the game hidden or shown
// (SetGameShown, called by the app loop on window events, or by tests).
//
// The identifiers come from the service settings (ServiceSettings); the app id is recorded,
// the client token only as configured or not. Calls made before initialisation are recorded
// as ignored and change nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/ServiceSettings.h"

namespace engine {

class Social final : public EngineSystem {
public:
    using InitDelegate = std::function<void()>;
    using VisibilityDelegate = std::function<void(bool isGameShown)>;
    using Parameters = std::map<std::string, std::string>;

    // The current runtime's social-network SDK (made on first use).
    static Social& Get();

    // -- set-up, before Init
    void SetOutputFolder(const std::filesystem::path& folder) { _recorder.SetFolder(folder); }
    void Configure(const ServiceSettings& settings) { _settings = settings; }

    // -- the SDK's calls, one recorded line each (queries are not recorded)
    bool IsInitialized() const { return _initialized; }
    // Starts initialising; `onInitComplete` runs at the start of the next frame, whether or
    // not initialisation succeeded (ask IsInitialized). Refused while initialising or once
    // initialised.
    void Init(InitDelegate onInitComplete, VisibilityDelegate onVisibilityChanged);
    void ActivateApp();
    // Logs an app event with an optional value to sum and text parameters.
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                     const Parameters& parameters = {});

    // -- platform side
    // The game was hidden (false) or shown again (true); the visibility callback given to
    // Init runs at once, on a change only.
    void SetGameShown(bool shown);
    bool gameShown() const { return _gameShown; }

    // -- state
    int appActivations() const { return _appActivations; }
    int appEventsLogged() const { return _appEventsLogged; }
    std::filesystem::path recordPath() const { return _recorder.filePath(); }

    // Completes a pending initialisation (the start of a frame).
    void PollInput() override;

private:
    CallRecorder _recorder{"social.jsonl"};
    std::optional<ServiceSettings> _settings;  // loaded on Init unless configured
    InitDelegate _onInitComplete;
    VisibilityDelegate _onVisibilityChanged;
    bool _initialising = false;
    bool _initSucceeds = false;  // decided at Init, takes effect when it completes
    bool _initialized = false;
    bool _gameShown = true;
    int _appActivations = 0;
    int _appEventsLogged = 0;
};

}  // namespace engine
