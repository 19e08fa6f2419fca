// GameManager: owns the run. Two class-level flags say whether a run may start and whether it
// is in play (PlayClock sets the second from the reasons to stop play); five operations move a run
// from prepared to running to ended and reload the level scene. The flags belong to the class, so a
// scene load leaves them as they were. The scene instance carries no state of its own.
#pragma once

#include "engine/core/Event.h"
#include "game/Core/Singleton.h"

class GameManager : public Singleton<GameManager> {
public:
    // -- run state (class-level, survives scene loads)
    static inline engine::Event<> LevelEnded;  // raised once per OnGameOver / OnLevelSucceed
    static inline bool canStart = false;       // the scene is prepared and the run may start
    static inline bool isRunning = false;      // the run is in play

    static constexpr const char* kLevelSceneName = "Level1";

    // -- the run operations
    // Lays the first track segments, sets the chapter title, and marks the run as ready.
    static void PrepareScene();
    // Starts a prepared run; ignored unless the run is ready and not yet running.
    static void OnGameStarted();
    // The hero died: stop, show the failure screen, tell everyone the level ended.
    static void OnGameOver();
    // The hero reached the end segment: stop, show the success screen, tell everyone, stop
    // the hero. Runs whenever the end trigger reports the hero, whatever the flags say.
    static void OnLevelSucceed();
    // Advances the stored level count after a success, then loads the level scene again.
    static void ReloadScene(bool isSuc);
};
