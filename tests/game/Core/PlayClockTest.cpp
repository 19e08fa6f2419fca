// PlayClock: the time scale and the run flag follow the reasons held, whatever order they come
// and go in; each change writes only what its reason governs; showing the window again frees
// time under the cards but not under the pause menu; leaving the level drops the scene's
// reasons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/Core/GameManager.h"
#include "game/Core/PlayClock.h"

namespace {

using R = PlayClock::Reason;

// One step of a scenario: what happens, then the time scale and the run flag it leaves.
struct Step {
    // Start and Leave take no reason: the {} in their rows only fills the field, and the switch
    // below does not read it.
    enum Op { Start, Hold, Release, Leave } op;
    R reason;
    float timeScale;
    bool running;
};

// The text in what names the scenario in a failure message, together with the index of the step.
struct Scenario {
    const char* what;
    std::vector<Step> steps;
};

TEST(PlayClock, TheTimeScaleAndTheRunFlagFollowTheReasonsHeld) {
    // The cards and the pause menu stop both time and the run, a hidden window stops only time,
    // and the level's end stops only the run. Releasing a reason does not simply undo its hold.
    // With the cards open, showing the window gives time scale 1 although the cards are still
    // held, but with the pause menu open it stays 0. Closing the cards under a hidden window sets
    // the run flag again while time stays at 0. A release never starts a run that has not begun or
    // has ended; only Start does.
    const Scenario scenarios[] = {
        {"the pause menu before the run starts",
         {{Step::Hold, R::PauseMenu, 0, false}, {Step::Release, R::PauseMenu, 1, false}}},
        {"a card choice during the run",
         {{Step::Start, {}, 1, true},
          {Step::Hold, R::CardChoice, 0, false},
          {Step::Release, R::CardChoice, 1, true}}},
        {"the cards close during the pause: play resumes with the pause's end",
         {{Step::Start, {}, 1, true},
          {Step::Hold, R::CardChoice, 0, false},
          {Step::Hold, R::PauseMenu, 0, false},
          {Step::Release, R::CardChoice, 0, false},
          {Step::Release, R::PauseMenu, 1, true}}},
        {"a hidden window stops time, not the run",
         {{Step::Start, {}, 1, true},
          {Step::Hold, R::WindowHidden, 0, true},
          {Step::Release, R::WindowHidden, 1, true}}},
        {"shown again while the cards are open: time runs, the run stays stopped",
         {{Step::Start, {}, 1, true},
          {Step::Hold, R::CardChoice, 0, false},
          {Step::Hold, R::WindowHidden, 0, false},
          {Step::Release, R::WindowHidden, 1, false},
          {Step::Hold, R::WindowHidden, 0, false},
          {Step::Release, R::WindowHidden, 1, false},
          {Step::Release, R::CardChoice, 1, true}}},
        {"shown again during the pause: the pause holds time",
         {{Step::Start, {}, 1, true},
          {Step::Hold, R::PauseMenu, 0, false},
          {Step::Hold, R::WindowHidden, 0, false},
          {Step::Release, R::WindowHidden, 0, false},
          {Step::Release, R::PauseMenu, 1, true}}},
        {"the cards close while the window is hidden: the run goes on, time stays still",
         {{Step::Start, {}, 1, true},
          {Step::Hold, R::CardChoice, 0, false},
          {Step::Hold, R::WindowHidden, 0, false},
          {Step::Release, R::CardChoice, 0, true},
          {Step::Release, R::WindowHidden, 1, true}}},
        {"the level's end stops the run until the next start",
         {{Step::Start, {}, 1, true},
          {Step::Hold, R::LevelEnd, 1, false},
          {Step::Hold, R::PauseMenu, 0, false},
          {Step::Release, R::PauseMenu, 1, false},
          {Step::Start, {}, 1, true}}},
        {"leaving the level drops the cards and the pause, not the hidden window",
         {{Step::Start, {}, 1, true},
          {Step::Hold, R::CardChoice, 0, false},
          {Step::Hold, R::PauseMenu, 0, false},
          {Step::Leave, {}, 1, false},
          {Step::Hold, R::WindowHidden, 0, false},
          {Step::Leave, {}, 0, false},
          {Step::Release, R::WindowHidden, 1, false},
          {Step::Start, {}, 1, true}}},
    };
    for (const Scenario& s : scenarios) {
        // Every scenario but the first ends with the run going, so the two assertions below hold
        // for the next one only because a new runtime clears what the last one left.
        engine::Runtime rt;  // a new runtime: no reasons held
        ASSERT_FALSE(GameManager::isRunning);
        ASSERT_EQ(engine::Time::timeScale(), 1.0f);
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            const Step& step = s.steps[i];
            switch (step.op) {
                case Step::Start:
                    PlayClock::StartRun();
                    break;
                case Step::Hold:
                    PlayClock::Hold(step.reason);
                    break;
                case Step::Release:
                    PlayClock::Release(step.reason);
                    break;
                case Step::Leave:
                    PlayClock::LeaveLevel();
                    break;
            }
            // Time scale and flag are checked after each step with no frame in between, so a
            // change must take effect within the call itself. The scale is only ever 0 or 1 here,
            // which makes the exact comparison fit.
            EXPECT_EQ(engine::Time::timeScale(), step.timeScale) << s.what << ", step " << i;
            EXPECT_EQ(GameManager::isRunning, step.running) << s.what << ", step " << i;
        }
    }
    // The last scenario ends with a started run, and the flag belongs to the class, so it is put
    // back for the tests that follow.
    PlayClock::Reset();
}

TEST(PlayClock, EachChangeWritesOnlyWhatItsReasonGoverns) {
    engine::Runtime rt;
    PlayClock::StartRun();
    // A scale that is neither 0 nor 1 shows whether a call wrote to it: recomputing time from the
    // reasons held would replace 0.5 with 1.
    engine::Time::SetTimeScale(0.5f);  // someone's slow motion
    PlayClock::Hold(R::LevelEnd);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the level's end leaves time alone";
    EXPECT_FALSE(GameManager::isRunning);
    // Set behind the clock's back while LevelEnd is still held. If holding WindowHidden worked out
    // the run flag anew, it would turn false again, and the check below would fail.
    GameManager::isRunning = true;  // a test's stand-in run
    PlayClock::Hold(R::WindowHidden);
    EXPECT_TRUE(GameManager::isRunning) << "a hidden window leaves the run flag alone";
    // Time is what a hidden window does govern, so here the 0.5 is overwritten.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    PlayClock::Reset();
}

}  // namespace
