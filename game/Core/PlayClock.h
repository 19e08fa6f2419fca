// PlayClock: the one owner of whether play goes on. It holds the reasons to stop play and sets
// the global time scale and GameManager::isRunning from them; nothing else writes either in
// the game. The UI asks for a stop (Hold) and releases it (Release):
//
//   reason        held by                              time scale   run flag
//   CardChoice    UIManager, from the deal to the      0            false
//                 close one real second after a pick
//   PauseMenu     PauseMenu, from Pause to Resume      0            false
//   WindowHidden  AnalyticsHandler's visibility call   0            (unchanged)
//   LevelEnd      GameManager, from the level's end    (unchanged)  false
//                 to the next run's start
//
// The time scale is 0 while a reason that stops time is held, else 1; the run flag is true
// once the run has started (StartRun) while no reason that stops the run is held. Each change
// writes only what its reason governs, so a hidden window never touches the run flag and the
// level's end never the time scale. Showing the window again sets the time scale to 1 even
// while the cards are open (the cards keep the run stopped); only the pause menu holds time
// over it. The reasons belong to the class, like the run flags, and outlive scene loads; a
// level left (Restart, Quit, a reload) drops the scene's reasons.
#pragma once

#include <cstdint>

class PlayClock {
public:
    enum class Reason : uint8_t { CardChoice, PauseMenu, WindowHidden, LevelEnd };

    static void Hold(Reason reason);
    static void Release(Reason reason);
    static bool IsHeld(Reason reason);
    // The run starts: in play as soon as nothing holds it (the last level's end is over).
    static void StartRun();
    // The level is left (a reload, Restart, Quit): the cards, the pause and the level's end
    // go with it, and the run waits for its next start.
    static void LeaveLevel();
    // No reasons, no run, time scale 1: a new runtime's start.
    static void Reset();

private:
    // Writes the time scale and the run flag, each only if `changed` has a reason it follows.
    static void Apply(uint8_t changed);

    static inline uint8_t _held = 0;
    // The window was shown again while the cards held time: they hold only the run now.
    static inline bool _cardTimeLifted = false;
    static inline bool _started = false;  // the run started and its level was not left since
};
