/*
 * Keeps one registered instance that owns the analytics session, while app events go through
 * static methods that need no instance. Awake registers it and starts both services; the quit and
 * destroy steps act only for that instance, so a discarded copy cannot end the session.
 */
#include "game/Services/AnalyticsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Social.h"
#include "game/Core/PlayClock.h"

STORMLANE_COMPONENT_NAMED(Game::Scripts::Core::AnalyticsHandler, "AnalyticsHandler")

namespace Game::Scripts::Core {

void AnalyticsHandler::Awake() {
    if (instance) {
        engine::Destroy(gameObject());  // a reloaded scene's copy
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());

    engine::Analytics& analytics = engine::Analytics::Get();
    analytics.Initialize();
    analytics.StartSession();

    engine::Social& social = engine::Social::Get();
    // An SDK that is already up needs no second Init, so the activation is reported directly
    // instead of from InitCallback.
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init(&AnalyticsHandler::InitCallback, &AnalyticsHandler::OnVisibilityChanged);
}

void AnalyticsHandler::OnApplicationQuit() {
    if (instance == this) engine::Analytics::Get().EndSession();
}

void AnalyticsHandler::OnDestroy() {
    // A discarded copy is destroyed too and must not clear the survivor's registration.
    if (instance == this) instance = nullptr;
}

void AnalyticsHandler::InitCallback() {
    engine::Social& social = engine::Social::Get();
    if (social.IsInitialized())
        social.ActivateApp();
    else
        engine::Log::Warning("Failed to Initialize the Facebook SDK");
}

// Both branches must use the same reason, or the hold placed on hiding would not be the one
// released on showing.
void AnalyticsHandler::OnVisibilityChanged(bool isGameShown) {
    if (isGameShown)
        PlayClock::Release(PlayClock::Reason::WindowHidden);
    else
        PlayClock::Hold(PlayClock::Reason::WindowHidden);
}

void AnalyticsHandler::SendEvent(const std::string& s) {
    SendEvent(s, s);
}

void AnalyticsHandler::SendEvent(const std::string& key, const std::string& label) {
    engine::Social& social = engine::Social::Get();
    // Events sent before the SDK is ready are dropped, not queued. Key "level" with label "three"
    // logs two parameters, level -> level and three -> three.
    if (!social.IsInitialized()) return;
    engine::Social::Parameters parameters;
    parameters[key] = key;
    parameters[label] = label;
    social.LogAppEvent(key, std::nullopt, parameters);
}

void AnalyticsHandler::SendEventForOnce(const std::string& /*key*/, const std::string& /*label*/) {}

}  // namespace Game::Scripts::Core
