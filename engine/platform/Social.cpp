/*
 * Imitates an SDK that starts asynchronously, with two flags as its state. Init decides the
 * outcome and stores the callbacks, and the next PollInput publishes that outcome and runs the
 * completion callback. App events and activations count only after a successful start; before it
 * they are just recorded as ignored.
 */
#include "engine/platform/Social.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Social& Social::Get() {
    return Runtime::Current().System<Social>();
}

void Social::Init(InitDelegate onInitComplete, VisibilityDelegate onVisibilityChanged) {
    // A failed start leaves both flags false, so Init may be called again after it.
    if (_initialising || _initialized) {
        _recorder.Record(
            "Init", {{"ignored", _initialized ? "already initialised" : "already initialising"}});
        return;
    }
    // Settings are kept once loaded, even when empty, so a second Init does not read the file
    // again; only Configure replaces them.
    if (!_settings) {
        ServiceSettings loaded;
        loaded.Load(ServiceSettings::DefaultPath());  // reports its own errors
        _settings = loaded;
    }
    const bool hasToken = !_settings->clientToken.empty();
    _initSucceeds = !_settings->appId.empty() && hasToken;
    if (!_initSucceeds) Log::Error("social: no app id or client token configured; not started");
    _initialising = true;
    _onInitComplete = std::move(onInitComplete);
    _onVisibilityChanged = std::move(onVisibilityChanged);
    _recorder.Record("Init", {{"appId", _settings->appId},
                              {"clientTokenConfigured", hasToken},
                              {"onInitComplete", bool(_onInitComplete)},
                              {"onVisibilityChanged", bool(_onVisibilityChanged)}});
}

void Social::PollInput() {
    if (!_initialising) return;
    _initialising = false;
    // Set before the callback runs, so that IsInitialized already gives the result inside it.
    _initialized = _initSucceeds;
    // Moved out first: the callback may call into the SDK again.
    InitDelegate done = std::move(_onInitComplete);
    _onInitComplete = nullptr;
    if (done) done();
}

void Social::ActivateApp() {
    if (!_initialized) {
        _recorder.Record("ActivateApp", {{"ignored", "not initialised"}});
        return;
    }
    ++_appActivations;
    _recorder.Record("ActivateApp");
}

void Social::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                         const Parameters& parameters) {
    if (!_initialized) {
        _recorder.Record("LogAppEvent", {{"name", name}, {"ignored", "not initialised"}});
        return;
    }
    ++_appEventsLogged;
    // An absent value is written as null, which keeps it distinct from a value of 0.
    nlohmann::json value = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json(nullptr);
    _recorder.Record("LogAppEvent",
                     {{"name", name}, {"valueToSum", value}, {"parameters", parameters}});
}

void Social::SetGameShown(bool shown) {
    // The state is tracked even before Init has supplied a callback; such an early change is not
    // replayed later.
    if (shown == _gameShown) return;
    _gameShown = shown;
    if (_onVisibilityChanged) _onVisibilityChanged(shown);
}

}  // namespace engine
