// The delayed callback: scaled-time waits hosted by a behaviour, at least one frame even for no
// delay, independent runs per Execute, and abandoned with a deactivated or destroyed host.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/Toolkit/Toolkit/DelayedAction.h"

using Orvel::Toolkit::DelayedAction;

namespace {

// An empty behaviour, there only because Execute needs something to host the coroutine that does
// the waiting.
class Host : public engine::Behaviour {};

class DelayedActionTest : public ::testing::Test {
protected:
    // The runtime is a fixture member, so it already exists when this runs and the host joins its
    // scene.
    void SetUp() override { host = engine::GameObject::Create("Host")->AddComponent<Host>(); }
    // Steps of 0.1 s let each test count its wait in frames: a 0.5 s delay is over after about
    // five.
    void Frames(int n, double seconds = 0.1) {
        for (int i = 0; i < n; ++i) rt.RunFrame(seconds);
    }
    engine::Runtime rt;
    Host* host = nullptr;
    int calls = 0;
};

// Zero and a negative delay behave alike: the callback comes on the next frame, so a caller can
// rely on Execute returning first.
TEST_F(DelayedActionTest, NoDelayStillWaitsOneFrame) {
    for (float delay : {0.0f, -1.0f}) {
        calls = 0;
        DelayedAction action([this] { ++calls; }, delay);
        action.Execute(host);
        EXPECT_EQ(calls, 0) << "never inside Execute, delay " << delay;
        Frames(1);
        EXPECT_EQ(calls, 1) << delay;
        Frames(3);
        EXPECT_EQ(calls, 1) << "runs once, delay " << delay;
    }
}

TEST_F(DelayedActionTest, WaitsScaledTime) {
    engine::Time::SetTimeScale(0.5f);
    DelayedAction action([this] { ++calls; }, 1.0f);
    action.Execute(host);
    Frames(19);  // 1.9 s real, 0.95 s scaled
    EXPECT_EQ(calls, 0);
    // The 21 frames add up to 1.05 s scaled, a margin that keeps float rounding from deciding the
    // result.
    Frames(2);
    EXPECT_EQ(calls, 1) << "about 2 s of real time at time scale 0.5";
}

TEST_F(DelayedActionTest, StandsStillWhileTimeScaleIsZero) {
    engine::Time::SetTimeScale(0.0f);
    DelayedAction action([this] { ++calls; }, 0.5f);
    action.Execute(host);
    Frames(50);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1.0f);
    // The 50 frozen frames added nothing to the wait, so it still needs its full 0.5 s; six frames
    // give 0.6 s.
    Frames(6);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedActionTest, EachExecuteRunsItsOwnWaitAndOutlivesTheAction) {
    auto action = std::make_shared<DelayedAction>([this] { ++calls; }, 0.25f);
    action->Execute(host);  // due at 0.25 s
    Frames(1);
    action->Execute(host);  // due at 0.35 s
    action.reset();         // the waits keep their own copy of the callback
    // At 0.3 s the first wait is over and the second is not; the fourth frame, at 0.4 s, passes
    // 0.35 s.
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(DelayedActionTest, AbandonedWhenTheHostIsDeactivatedOrDestroyed) {
    DelayedAction action([this] { ++calls; }, 0.3f);
    action.Execute(host);
    Frames(1);
    // Only 0.1 s of the 0.3 s wait has passed. Reactivating the host in the same frame must not
    // revive it, which ten more frames, 1 s, leave time to show.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    Frames(10);
    EXPECT_EQ(calls, 0) << "deactivation stops the wait for good";

    // The action itself is still usable after its wait was stopped, so the second half starts a
    // new one on the same host.
    action.Execute(host);
    Frames(1);
    engine::Destroy(host->gameObject());
    Frames(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedActionTest, EmptyCallbackFinishesItsWaitAndMissingHostStartsNothing) {
    DelayedAction empty({}, 0.1f);
    empty.Execute(host);
    // The wait runs even with nothing to call; the count falling to zero later shows that it ended
    // normally.
    EXPECT_EQ(host->runningCoroutines(), 1);
    Frames(3);
    EXPECT_EQ(host->runningCoroutines(), 0);

    DelayedAction action([this] { ++calls; }, 0.0f);
    action.Execute(nullptr);
    Frames(2);
    EXPECT_EQ(calls, 0);

    // A routine made but never started never runs.
    { engine::Coroutine unused = action.GetWaitRoutine(); }
    // Starting the routine by hand acts like Execute. One call, not two, also shows that the
    // unused routine above stayed idle.
    host->StartCoroutine(action.GetWaitRoutine());
    Frames(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
