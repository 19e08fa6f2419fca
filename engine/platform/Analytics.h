// Analytics: the game-analytics service (initialise, start a session, end a session). There is
// no remote service behind it: each call is recorded as one JSON line in analytics.jsonl in the
// data folder (see CallRecorder), which is what tests and bots read back.
//
// The identifiers come from the service settings (ServiceSettings, read from
// assets/settings/services.json on Initialize unless Configure gave them); the game key is
// recorded, the secret key only as configured or not. The service lives as long as the
// Runtime, so one session can span every scene of a run.
//
//   auto& analytics = engine::Analytics::Get();
//   analytics.Initialize();
//   analytics.StartSession();
//   ...
//   analytics.EndSession();  // when the application quits
#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/ServiceSettings.h"

namespace engine {

class Analytics final : public EngineSystem {
public:
    // The current runtime's analytics service (made on first use).
    static Analytics& Get();

    // -- set-up, before Initialize
    // Where analytics.jsonl goes (tests point it at a scratch folder).
    void SetOutputFolder(const std::filesystem::path& folder) { _recorder.SetFolder(folder); }
    // Uses these identifiers instead of reading the settings file.
    void Configure(const ServiceSettings& settings) { _settings = settings; }

    // -- the service's calls, one recorded line each
    // Starts the service with the configured keys; without a game key and a secret key it
    // stays uninitialised (logged) and sessions are refused.
    void Initialize();
    // Opens a session; refused before Initialize and while one is open.
    void StartSession();
    // Closes the open session (its length in real seconds is recorded); refused when none is.
    void EndSession();

    // -- state
    bool initialized() const { return _initialized; }
    bool sessionOpen() const { return _sessionOpen; }
    int sessionsStarted() const { return _sessionsStarted; }
    std::filesystem::path recordPath() const { return _recorder.filePath(); }

private:
    CallRecorder _recorder{"analytics.jsonl"};
    std::optional<ServiceSettings> _settings;  // loaded on Initialize unless configured
    bool _initialized = false;
    bool _sessionOpen = false;
    int _sessionsStarted = 0;
    double _sessionStart = 0.0;  // unscaled time at StartSession
};

}  // namespace engine
