/*
 * Gates the service's calls with two flags: a session opens only once the service is initialised,
 * and closes only while one is open. A refused call changes no state but still leaves its line,
 * with the reason under "ignored". The recorder, settings and flags live in one object per
 * runtime, which Get fetches.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

Analytics& Analytics::Get() {
    return Runtime::Current().System<Analytics>();
}

void Analytics::Initialize() {
    if (_initialized) {
        _recorder.Record("Initialize", {{"ignored", "already initialised"}});
        return;
    }
    // Settings stay after a failed start, so a second Initialize sees other keys only if Configure
    // supplied them.
    if (!_settings) {
        ServiceSettings loaded;
        loaded.Load(ServiceSettings::DefaultPath());  // reports its own errors
        _settings = loaded;
    }
    const bool hasSecret = !_settings->secretKey.empty();
    _initialized = !_settings->gameKey.empty() && hasSecret;
    if (!_initialized) Log::Error("analytics: no game key or secret key configured; not started");
    _recorder.Record("Initialize", {{"gameKey", _settings->gameKey},
                                    {"secretKeyConfigured", hasSecret},
                                    {"initialized", _initialized}});
}

void Analytics::StartSession() {
    if (!_initialized) {
        _recorder.Record("StartSession", {{"ignored", "not initialised"}});
        return;
    }
    if (_sessionOpen) {
        _recorder.Record("StartSession", {{"ignored", "a session is already open"}});
        return;
    }
    _sessionOpen = true;
    // The count doubles as the session's number, which EndSession records again.
    ++_sessionsStarted;
    _sessionStart = Time::unscaledTimeAsDouble();
    _recorder.Record("StartSession", {{"session", _sessionsStarted}});
}

void Analytics::EndSession() {
    if (!_sessionOpen) {
        _recorder.Record("EndSession", {{"ignored", "no session is open"}});
        return;
    }
    _sessionOpen = false;
    _recorder.Record("EndSession",
                     {{"session", _sessionsStarted},
                      {"lengthSeconds", Time::unscaledTimeAsDouble() - _sessionStart}});
}

}  // namespace engine
