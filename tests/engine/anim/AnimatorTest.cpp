// The animator: triggers from any state, clips that end going to their next state, animation
// events at their clip time (once per pass, not when the state is left first), and the
// controller file's validation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Answers the events of the test controller and notes the frame of each call.
class StrikeReceiver : public Behaviour {
public:
    std::vector<uint64_t> strikes;
    std::vector<uint64_t> steps;
    Animator* switchOnStrike = nullptr;  // plays "Idle" from inside the event when set
    void AttackHandler() {
        strikes.push_back(Time::frameCount());
        if (switchOnStrike) switchOnStrike->Play("Idle");
    }
    void Step() { steps.push_back(Time::frameCount()); }
};

}  // namespace

STORMLANE_ANIMATION_EVENT(StrikeReceiver, AttackHandler)
STORMLANE_ANIMATION_EVENT(StrikeReceiver, Step)

namespace {

const char* kMobController = R"({
  "defaultState": "Idle",
  "states": {
    "Idle":   { "length": 1.0, "loop": true },
    "Walk":   { "length": 0.1, "loop": true, "events": [ { "time": 0.05, "call": "Step" } ] },
    "Attack": { "length": 1.0, "next": "Idle",
                "events": [ { "time": 0.45, "call": "AttackHandler" },
                            { "time": 0.5, "call": "Step" } ] },
    "Die":    { "length": 1.2, "pose": "Fall" }
  },
  "triggers": { "Idle": "Idle", "Walk": "Walk", "Attack": "Attack",
                "Die": { "state": "Die", "restart": false } }
})";

std::shared_ptr<const AnimatorController> Controller(const char* text) {
    return AnimatorController::Parse(nlohmann::json::parse(text), "test/mob.json");
}

class AnimatorTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* mob = GameObject::Create("Mob");
    StrikeReceiver* receiver = mob->AddComponent<StrikeReceiver>();
    Animator* anim = mob->AddComponent<Animator>();
    std::vector<std::string> errors;
    Log::Sink oldSink;

    void SetUp() override {
        oldSink = Log::SetSink([this](Log::Level level, std::string_view m) {
            if (level == Log::Level::Error) errors.emplace_back(m);
        });
        anim->SetController(Controller(kMobController));
    }
    void TearDown() override { Log::SetSink(oldSink); }

    // Frames of 0.25 s: a binary fraction, so clip times add up exactly.
    void Frames(int n, double seconds = 0.25) {
        for (int i = 0; i < n; ++i) rt.RunFrame(seconds);
    }
};

TEST_F(AnimatorTest, TriggerFiresTheStrikeEventAtItsClipTimeAndTheClipEndsInItsNextState) {
    EXPECT_EQ(anim->currentStateName(), "Idle");
    anim->SetTrigger("Attack");
    Frames(1);  // frame 1: the attack starts and plays 0.25 s
    EXPECT_EQ(anim->currentStateName(), "Attack");
    EXPECT_FALSE(anim->IsTriggerSet("Attack"));  // used up by the state change
    EXPECT_TRUE(receiver->strikes.empty());
    Frames(1);  // 0.25 -> 0.5 passes 0.45 and reaches 0.5 (included)
    EXPECT_EQ(receiver->strikes, std::vector<uint64_t>{2});
    EXPECT_EQ(receiver->steps, std::vector<uint64_t>{2});
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Attack");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.75f);
    Frames(1);  // the clip ends exactly at 1.0
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_EQ(receiver->strikes.size(), 1u);
}

TEST_F(AnimatorTest, LeavingTheStateBeforeTheEventTimeCancelsTheStrike) {
    anim->SetTrigger("Attack");
    Frames(1);                 // 0.25 s into the attack
    anim->SetTrigger("Walk");  // the mob turns back to walking before 0.45
    Frames(8);
    EXPECT_EQ(anim->currentStateName(), "Walk");
    EXPECT_TRUE(receiver->strikes.empty());
}

TEST_F(AnimatorTest, ARepeatedTriggerRestartsTheClipUnlessItPlaysOn) {
    anim->SetTrigger("Attack");
    Frames(1);
    anim->SetTrigger("Attack");  // a second strike before the first landed: starts again
    Frames(1);
    EXPECT_TRUE(receiver->strikes.empty());
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.25f);
    Frames(1);
    EXPECT_EQ(receiver->strikes, std::vector<uint64_t>{3});

    anim->SetTrigger("Die");
    Frames(2);
    anim->SetTrigger("Die");  // "restart": false
    Frames(1);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.75f);
    Frames(4);  // holds the last pose of a clip with no next state
    EXPECT_EQ(anim->currentPose(), "Fall");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerPassAlsoWithinOneLongFrame) {
    anim->SetTrigger("Walk");
    Frames(1, 0.3);  // three passes of a 0.1 s clip in one frame
    EXPECT_EQ(receiver->steps.size(), 3u);
    EXPECT_NEAR(anim->normalizedTime(), 3.0f, 1e-4f);
    Time::SetTimeScale(0.0f);  // the animator stands still
    Frames(4, 0.3);
    EXPECT_EQ(receiver->steps.size(), 3u);
    Time::SetTimeScale(1.0f);
    anim->SetSpeed(0.5f);
    Frames(1, 0.2);  // 0.1 s of clip: one more pass
    EXPECT_EQ(receiver->steps.size(), 4u);
}

// A looping clip without events, or one holding its last pose, with no trigger set: the animator
// leaves the phase and its time follows the phase's clock, as if it had been stepped; a speed
// change, a trigger or a pause of time acts on it as on a playing one.
TEST_F(AnimatorTest, AnAnimatorWithNothingDueRestsAndItsTimeRunsOnAsIfPlayed) {
    const AnimatorSystem& phase = rt.System<AnimatorSystem>();
    Frames(1);  // Idle: loops, no events
    EXPECT_EQ(phase.playingCount(), 0u);
    EXPECT_EQ(phase.count(), 1u) << "a resting animator is still an enabled one (drawing asks)";
    Frames(5);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.5f);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.5f);

    anim->SetSpeed(2.0f);  // 0.5 s of clip a frame from here
    Frames(1);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 2.0f);
    Time::SetTimeScale(0.0f);
    Frames(2);
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 2.0f);
    EXPECT_EQ(phase.playingCount(), 0u);

    anim->SetTrigger("Attack");  // taken in this frame's step: 0.5 s of the attack pass 0.45
    Frames(1);
    EXPECT_EQ(receiver->strikes, std::vector<uint64_t>{Time::frameCount()});
    EXPECT_EQ(phase.playingCount(), 1u);
    Frames(2);  // the attack ends in Idle, which rests again
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.5f);
    EXPECT_EQ(phase.playingCount(), 0u);

    anim->SetTrigger("Die");
    Frames(3);  // past the fall's 1.2 s: it holds its last pose
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
    EXPECT_EQ(phase.playingCount(), 0u);
    anim->SetSpeed(1.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
    mob->SetActive(false);
    mob->SetActive(true);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);

    Frames(1);  // resting in Idle, then a controller of one state in its place
    anim->SetController(Controller(
        R"({ "defaultState": "Only", "states": { "Only": { "length": 2.0, "loop": true } } })"));
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Only");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.25f);
}

TEST_F(AnimatorTest, AnEventThatSwitchesStateDropsTheRestOfTheOldStatesEvents) {
    receiver->switchOnStrike = anim;
    anim->SetTrigger("Attack");
    Frames(2);  // the strike at 0.45 plays Idle; the event at 0.5 of the attack is dropped
    EXPECT_EQ(receiver->strikes.size(), 1u);
    EXPECT_TRUE(receiver->steps.empty());
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ReactivatingTheObjectStartsAfreshInTheDefaultState) {
    anim->SetTrigger("Die");
    Frames(1);
    anim->SetTrigger("Attack");
    mob->SetActive(false);
    mob->SetActive(true);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_FALSE(anim->IsTriggerSet("Attack"));
}

TEST_F(AnimatorTest, UnknownTriggerIsReportedOnceWithTheControllerFile) {
    anim->SetTrigger("Atack");
    anim->SetTrigger("Atack");
    anim->ResetTrigger("Atack");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("test/mob.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"Atack\""), std::string::npos) << errors[0];
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, EventWithoutAnAnsweringBehaviourIsReportedWhenTheAnimatorWakes) {
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<Animator>()->SetController(Controller(kMobController));
    ASSERT_EQ(errors.size(), 2u);  // AttackHandler and Step
    EXPECT_NE(errors[0].find("test/mob.json: /states/Attack/events/0/call"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("\"Bare\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("StrikeReceiver"), std::string::npos) << errors[0];
}

TEST(AnimatorControllerTest, BadControllersNameTheFileThePathAndTheProblem) {
    struct Case {
        const char* text;
        const char* location;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"defaultState": "A", "states": {"A": {"loop": true}}})", "/states/A", "length"},
        {R"({"defaultState": "A", "states": {"A": {"length": 0, "loop": true}}})",
         "/states/A/length", "above 0"},
        {R"({"defaultState": "A", "states": {"A": {"length": 1, "next": "B"}}})", "/states/A/next",
         "no state named \"B\""},
        {R"({"defaultState": "A", "states": {"A": {"length": 1, "lenght": 2}}})",
         "/states/A/lenght", "unknown key"},
        {R"({"defaultState": "A", "states": {"A": {"length": 1,
             "events": [{"time": 1.5, "call": "Hit"}]}}})",
         "/states/A/events/0/time", "within the clip"},
        {R"({"defaultState": "A", "states": {"A": {"length": 1}}, "triggers": {"Go": "B"}})",
         "/triggers/Go", "no state named \"B\""},
        {R"({"states": {"A": {"length": 1}}})", "", "defaultState"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::Parse(nlohmann::json::parse(c.text), "assets/animators/bad.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), "assets/animators/bad.json");
            EXPECT_EQ(e.location(), c.location) << c.text;
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorControllerTest, AnimatorLoadsItsControllerFromTheAssetsFolder) {
    const testsupport::TempFolder root("anim-assets");
    std::filesystem::create_directories(root / "animators");
    std::ofstream(root / "animators" / "mob.json") << kMobController;
    Assets::SetRoot(root.path());
    {
        Runtime rt;
        rt.scene().BeginConstruction();  // data first, then the wake, as templates do
        GameObject* go = GameObject::Create("Orc");
        go->AddComponent<StrikeReceiver>();
        Animator* a = go->AddComponent<Animator>();
        a->controller.path = "animators/mob";
        rt.scene().EndConstruction();
        ASSERT_NE(a->controllerData(), nullptr);
        EXPECT_EQ(a->controllerData()->file, Assets::DisplayName("animators/mob.json"));
        EXPECT_TRUE(a->HasTrigger("Attack"));
        EXPECT_EQ(AnimatorController::Load("animators/mob").get(), a->controllerData());
        EXPECT_THROW(AnimatorController::Load("animators/missing"), DataError);
    }
    Assets::SetRoot(Assets::DefaultRoot());
}

}  // namespace
