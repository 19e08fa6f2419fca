// Routines that wait across frames and calls scheduled on scaled time, including the time
// scale 0 pause (scaled waits stand still, real-time waits run) and abandonment with the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Checks on which frame waiting routines and scheduled calls run, and when they stop for good. The
// fixture puts one Host into a fresh Runtime and steps it by hand in frames of 0.1 s. The two
// waits and Ping write the frame number into log, so comparing exact strings shows both which of
// them ran and in what order. Ticker writes nothing there and is followed through ticks, which
// stands still once the routine has been stopped.
class Host : public Behaviour {
public:
    std::vector<std::string> log;
    int ticks = 0;

    Coroutine WaitScaled(float seconds) {
        co_await WaitForSeconds(seconds);
        log.push_back("scaled@" + std::to_string(Time::frameCount()));
    }
    Coroutine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Coroutine Ticker() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Coroutine SwitchOffHostThenContinue() {
        co_await NextFrame();
        gameObject()->SetActive(false);  // stops this very routine once it suspends
        co_await NextFrame();
        log.push_back("survived deactivation");
    }
    void Ping() { log.push_back("ping@" + std::to_string(Time::frameCount())); }
};

class RoutineTest : public ::testing::Test {
protected:
    // Must stay above host: members are initialised in order of declaration, and the runtime has
    // to exist before the object is created in it.
    Runtime rt;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(0.1);
    }
};

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealWaitsRun) {
    host->StartCoroutine(host->WaitScaled(0.25f));
    host->StartCoroutine(host->WaitReal(0.25f));
    host->Invoke(&Host::Ping, 0.25f);
    Time::SetTimeScale(0.0f);
    Frames(5);
    // Real time reads 0.1, 0.2, then 0.3 s, so the 0.25 s wait ends on frame 3.
    EXPECT_EQ(host->log, (std::vector<std::string>{"real@3"}));
    EXPECT_TRUE(host->IsInvoking(&Host::Ping));
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);

    Time::SetTimeScale(1.0f);
    Frames(3);  // frames 6..8: scaled time 0.1, 0.2, 0.3
    // Both fall due on frame 8, and the order is checked too: the scheduled call comes before the
    // resumed routine.
    EXPECT_EQ(host->log, (std::vector<std::string>{"real@3", "ping@8", "scaled@8"}));
    EXPECT_FALSE(host->IsInvoking(&Host::Ping));
}

TEST_F(RoutineTest, ZeroDelayStillLetsOneFramePass) {
    host->StartCoroutine(host->WaitScaled(0.0f));
    EXPECT_TRUE(host->log.empty());
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"scaled@1"}));
}

TEST_F(RoutineTest, DeactivatingTheHostAbandonsItsRoutinesEvenFromInside) {
    host->StartCoroutine(host->Ticker());
    host->StartCoroutine(host->SwitchOffHostThenContinue());
    EXPECT_EQ(host->ticks, 1) << "a routine runs to its first wait when started";
    Frames(2);
    EXPECT_EQ(rt.coroutines().runningCount(), 0u);
    int ticksAtStop = host->ticks;
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(host->ticks, ticksAtStop) << "abandoned routines do not come back on reactivation";
    EXPECT_TRUE(host->log.empty());
    // Starting on an inactive object does nothing.
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(host->Ticker()));
}

TEST_F(RoutineTest, StopCoroutineAndCancelInvokeByMember) {
    CoroutineId id = host->StartCoroutine(host->Ticker());
    Frames(2);
    host->StopCoroutine(id);
    int ticks = host->ticks;
    Frames(2);
    EXPECT_EQ(host->ticks, ticks);

    // Four frames have already run, so the 0.1 s delay ends on frame 5 and the 0.2 s period gives
    // 7 and 9. The cancel comes after frame 9; without it the last five frames would add pings at
    // 11 and 13.
    host->InvokeRepeating(&Host::Ping, 0.1f, 0.2f);
    Frames(5);
    host->CancelInvoke(&Host::Ping);
    Frames(5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"ping@5", "ping@7", "ping@9"}));
}

TEST_F(RoutineTest, DestroyCancelsScheduledCallsAndRoutines) {
    host->StartCoroutine(host->Ticker());
    // Due on the third frame, well inside the six that are run after the destroy.
    host->Invoke(&Host::Ping, 0.3f);
    Destroy(host->gameObject());
    Frames(1);
    EXPECT_EQ(rt.coroutines().runningCount(), 0u);
    Frames(5);  // a cancelled call never runs on the freed host (the sanitizer build checks it)
}

}  // namespace
