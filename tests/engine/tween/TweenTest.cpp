// Tweens: completion and kill by target, complete versus kill values, relative and incremental
// loops, delays, shakes that end where they began, fades under time scale 0 versus real time,
// destroyed targets, and awaiting completion from a routine.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/view/SpriteRenderer.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* go = GameObject::Create("Orb");
    Transform* t = go->transform();

    // Frames of 0.125 s, a binary fraction, so tween clocks add up exactly.
    void Frames(int n, double seconds = 0.125) {
        for (int i = 0; i < n; ++i) rt.RunFrame(seconds);
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndTheCommonOnesHaveTheirShapes) {
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseCurve::Evaluate(Ease(e), 0.0f), 0.0f, 1e-5f) << "ease " << e;
        EXPECT_NEAR(EaseCurve::Evaluate(Ease(e), 1.0f), 1.0f, 1e-5f) << "ease " << e;
    }
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(Ease::InOutQuad, 0.75f), 0.875f);
    EXPECT_GT(EaseCurve::Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots, then settles
    EXPECT_LT(EaseCurve::Evaluate(Ease::InBack, 0.3f), 0.0f);
}

TEST_F(TweenTest, MoveReachesItsEndWithTheDefaultEaseAndEndsTheTargetsTweening) {
    Tween tw = Tweens::Move(t, {8, 0, 0}, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    Frames(4);  // half way: the default ease (OutQuad) is at 0.75
    ExpectNear(t->position(), {6, 0, 0});
    Frames(4);
    ExpectNear(t->position(), {8, 0, 0});
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, CompleteJumpsToTheEndKillStopsWhereItIs) {
    struct Case {
        const char* name;
        void (*act)(Transform*);
        float expectedX;
        bool callbackRuns;
    };
    const Case cases[] = {
        {"Complete", [](Transform* x) { Tweens::Complete(x); }, 10.0f, false},
        {"Complete with callbacks", [](Transform* x) { Tweens::Complete(x, true); }, 10.0f, true},
        {"Kill", [](Transform* x) { Tweens::Kill(x); }, 5.0f, false},
        {"Kill completing", [](Transform* x) { Tweens::Kill(x, true); }, 10.0f, false},
    };
    for (const Case& c : cases) {
        t->SetPosition({0, 0, 0});
        bool called = false;
        Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { called = true; });
        Frames(4);
        c.act(t);
        EXPECT_FALSE(Tweens::IsTweening(t)) << c.name;
        Frames(8);  // nothing moves it any more
        EXPECT_FLOAT_EQ(t->position().x, c.expectedX) << c.name;
        EXPECT_EQ(called, c.callbackRuns) << c.name;
    }
}

TEST_F(TweenTest, ByTargetOnlyTouchesThatTargetsTweensAndEndlessOnesSurviveComplete) {
    GameObject* mesh = GameObject::Create("Mesh");
    mesh->transform()->SetParent(t, false);
    Tween rise = Tweens::LocalMoveY(mesh->transform(), 3.0f, 1.0f);
    Tween spin = Tweens::LocalRotate(mesh->transform(), {0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    Tween move = Tweens::Move(t, {0, 0, 5}, 1.0f);
    Frames(2);
    EXPECT_EQ(Tweens::Complete(mesh->transform()), 1);  // the rise; the spin has no end
    EXPECT_FLOAT_EQ(mesh->transform()->localPosition().y, 3.0f);
    EXPECT_TRUE(spin.IsActive());
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(rise.IsActive());
    // Killing with completion: finite ones jump to their ends, the spin stops where it is.
    const glm::quat turned = mesh->transform()->localRotation();
    EXPECT_EQ(Tweens::Kill(mesh->transform(), true), 1);
    Frames(2);
    EXPECT_FALSE(spin.IsActive());
    EXPECT_NEAR(glm::dot(mesh->transform()->localRotation(), turned), 1.0f, 1e-5f);
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweenTest, RelativeAndLoopTypesDecideWhereTheLastLoopEnds) {
    struct Case {
        LoopType type;
        int loops;
        float expectedY;
    };
    // From y = 1 by +2 (relative), three loops.
    const Case cases[] = {{LoopType::Restart, 3, 3.0f},
                          {LoopType::Yoyo, 3, 3.0f},
                          {LoopType::Yoyo, 2, 1.0f},
                          {LoopType::Incremental, 3, 7.0f}};
    for (const Case& c : cases) {
        t->SetLocalPosition({0, 1, 0});
        Tweens::LocalMoveY(t, 2.0f, 0.25f).SetRelative().SetLoops(c.loops, c.type);
        Frames(2);  // the end of the first loop
        EXPECT_FLOAT_EQ(t->localPosition().y, 3.0f);
        Frames(2 * c.loops);
        EXPECT_FLOAT_EQ(t->localPosition().y, c.expectedY) << int(c.type) << " x" << c.loops;
        EXPECT_FALSE(Tweens::IsTweening(t));
    }
    // Complete goes to the end of the last loop as well.
    t->SetLocalPosition({0, 1, 0});
    Tweens::LocalMoveY(t, 2.0f, 0.25f).SetRelative().SetLoops(3, LoopType::Incremental);
    Frames(1);
    Tweens::Complete(t);
    EXPECT_FLOAT_EQ(t->localPosition().y, 7.0f);
}

TEST_F(TweenTest, IncrementalSpinKeepsTurningAboutTheLocalAxis) {
    t->SetLocalEulerAngles({30, 0, 0});  // tilted: the spin is about the object's own up
    const glm::vec3 up = t->up();
    Tweens::LocalRotate(t, {0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Frames(20);  // 2.5 s: 225 degrees
    const glm::quat expected = Transform::FromEuler({30, 0, 0}) * Transform::FromEuler({0, 225, 0});
    EXPECT_NEAR(std::abs(glm::dot(t->localRotation(), expected)), 1.0f, 1e-5f);
    ExpectNear(t->up(), up);

    // A 720 spin added about the local axis turns twice, ending where it began.
    GameObject* other = GameObject::Create("Other");
    Tweens::LocalRotate(other->transform(), {0, 720, 0}, 1.0f, RotateMode::LocalAxisAdd);
    Frames(2);
    EXPECT_GT(std::abs(glm::eulerAngles(other->transform()->localRotation()).y), 0.1f);
    Frames(6);
    EXPECT_NEAR(std::abs(glm::dot(other->transform()->localRotation(), glm::quat(1, 0, 0, 0))),
                1.0f, 1e-5f);
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereTheTargetIsWhenItStarts) {
    Tweens::MoveX(t, 4.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(2);
    t->SetPosition({2, 7, 1});  // moved by something else during the delay
    Frames(2);
    EXPECT_FLOAT_EQ(t->position().x, 2.0f);
    Frames(2);  // half way from 2 to 4; y and z are not the tween's
    ExpectNear(t->position(), {3, 7, 1});
    t->SetPosition({3, 0, 9});
    Frames(2);
    ExpectNear(t->position(), {4, 0, 9});
}

TEST_F(TweenTest, ShakeMovesAroundAndEndsExactlyWhereItBegan) {
    // 5 moves, kept in the tween's record, and 20, more than a record holds.
    for (int vibrato : {10, 40}) {
        SCOPED_TRACE(vibrato);
        t->SetLocalPosition({1.25f, 2.5f, -3.0f});
        Tween shake = Tweens::ShakePosition(t, 0.5f, 0.4f, vibrato, 90.0f, false, true);
        float farthest = 0.0f;
        for (int i = 0; i < 8; ++i) {
            rt.RunFrame(1.0 / 30);
            farthest =
                std::max(farthest, glm::length(t->localPosition() - glm::vec3(1.25f, 2.5f, -3.0f)));
        }
        EXPECT_GT(farthest, 0.05f);
        EXPECT_LE(farthest, 0.4f + 1e-4f);
        Frames(4);
        EXPECT_FALSE(shake.IsActive());
        EXPECT_EQ(t->localPosition(), glm::vec3(1.25f, 2.5f, -3.0f));  // exactly
    }
}

// Moves forward every frame, like a camera rig (after the tween phase).
class Rig : public Behaviour {
public:
    void LateUpdate() override { transform()->Translate({0, 0, 1}, true); }
};

TEST_F(TweenTest, ShakeRidesOnOtherMotionAndRepeatsWithTheGamesSeed) {
    go->AddComponent<Rig>();
    Random::InitState(7);
    Tweens::ShakePosition(t, 0.5f, 0.4f, 10, 90.0f, false, true);
    Frames(2);
    const glm::vec3 firstRun = t->localPosition();
    Frames(6);
    ExpectNear(t->localPosition(), {0, 0, 8});  // every frame's step forward kept

    // The same seed gives the same shake (replays repeat it).
    GameObject* again = GameObject::Create("Again");
    again->AddComponent<Rig>();
    Random::InitState(7);
    Tweens::ShakePosition(again->transform(), 0.5f, 0.4f, 10, 90.0f, false, true);
    Frames(2);
    ExpectNear(again->transform()->localPosition(), firstRun, 1e-6f);
}

// A shake takes its draws apart from the game's: a run's cards come out the same however many
// hits it shakes.
TEST_F(TweenTest, ShakesLeaveTheGamesDrawsAlone) {
    Random::InitState(7);
    const int unshaken = Random::Range(0, 1000000);
    Random::InitState(7);
    for (int i = 0; i < 5; ++i) Tweens::ShakePosition(t, 0.5f, 0.4f, 10, 90.0f, false, true);
    EXPECT_EQ(Random::Range(0, 1000000), unshaken);
}

// A pool sized up front plays like a fresh one: records reused after a longer shake carry
// nothing of it over, and the pool does not grow while the live tweens fit.
TEST_F(TweenTest, AReservedPoolReusesItsRecordsAsIfFresh) {
    TweenManager& m = rt.System<TweenManager>();
    m.Reserve(200, 8);
    EXPECT_EQ(m.poolSize(), 200u);
    auto shakePath = [&] {
        t->SetLocalPosition({1, 2, 3});
        Random::InitState(7);
        Tweens::ShakePosition(t, 0.5f, 0.4f, 10, 90.0f, false, true);
        std::vector<glm::vec3> path;
        for (int i = 0; i < 6; ++i) {
            Frames(1);
            path.push_back(t->localPosition());
        }
        return path;
    };
    const std::vector<glm::vec3> fresh = shakePath();
    // A shake of 30 moves, more than the reserve, then 200 tweens at once.
    Tweens::ShakePosition(t, 1.0f, 2.0f, 30, 90.0f, false, false);
    Frames(10);
    for (int i = 0; i < 200; ++i) Tweens::Move(go->transform(), {0, 0, float(i)}, 0.25f);
    Frames(3);
    EXPECT_EQ(m.activeCount(), 0u);
    EXPECT_EQ(shakePath(), fresh);
    EXPECT_EQ(m.poolSize(), 200u);
    m.Reserve(50, 4);  // never shrinks
    EXPECT_EQ(m.poolSize(), 200u);
}

// At a fixed capacity the pool never grows: a new tween takes the oldest finite tween's record,
// which first jumps to its end (its callback runs); an endless tween is never taken, and the
// taken tween's old handle goes stale.
TEST_F(TweenTest, AtItsCapacityThePoolCompletesTheOldestFiniteTweenForANewOne) {
    TweenManager& m = rt.System<TweenManager>();
    const std::size_t pool = m.poolSize();
    m.SetCapacity(pool);
    GameObject* spinner = GameObject::Create("Spinner");
    Tweens::Rotate(spinner->transform(), {0, 90, 0}, 1.0f).SetLoops(-1, LoopType::Incremental);
    int completed = 0;
    std::vector<Tween> moves;
    std::vector<GameObject*> movers;
    for (int i = 0; i < 4 + int(pool); ++i) {
        movers.push_back(GameObject::Create("Mover"));
        moves.push_back(
            Tweens::Move(movers.back()->transform(), {float(i + 1), 0, 0}, 2.0f).OnComplete([&] {
                ++completed;
            }));
    }
    Frames(1);
    EXPECT_EQ(m.poolSize(), pool);
    EXPECT_TRUE(Tweens::IsTweening(spinner->transform()));
    const int taken = int(moves.size()) - int(pool) + 1;  // the spinner keeps its record
    EXPECT_EQ(completed, taken);
    for (int i = 0; i < int(moves.size()); ++i) {
        EXPECT_EQ(moves[std::size_t(i)].IsActive(), i >= taken) << i;
        if (i < taken) {
            EXPECT_EQ(movers[std::size_t(i)]->transform()->position().x, float(i + 1));
        }
    }
    Frames(16);  // the rest end by themselves; the spinner goes on
    EXPECT_EQ(completed, int(moves.size()));
    EXPECT_EQ(m.activeCount(), 1u);
    m.SetCapacity(0);  // growing again
    for (int i = 0; i < int(pool) + 5; ++i) Tweens::Move(t, {0, 0, float(i)}, 1.0f);
    EXPECT_EQ(m.poolSize(), pool + 6);
}

TEST_F(TweenTest, FadesStandStillAtTimeScaleZeroUnlessTheyRunOnRealTime) {
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->color = Color(0.2f, 0.4f, 0.6f, 0.0f);
    GameObject* labelObject = GameObject::Create("Label");
    auto* label = labelObject->AddComponent<Text>();
    label->SetColor(Color(1, 0, 0, 1));

    Tweens::Fade(sprite, 1.0f, 0.5f).SetEase(Ease::Linear);                 // game time
    Tweens::Fade(label, 0.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);  // real time
    Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_FLOAT_EQ(label->color().a, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(label->color().a, 0.0f);
    EXPECT_FALSE(Tweens::IsTweening(label));
    EXPECT_EQ(glm::vec3(label->color()), glm::vec3(1, 0, 0));  // only the alpha changes
    Time::SetTimeScale(1.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    EXPECT_EQ(glm::vec3(sprite->color), glm::vec3(0.2f, 0.4f, 0.6f));
}

TEST_F(TweenTest, TwoFadesOfOneAlphaFromTheSameMomentLeaveTheLaterOneInCharge) {
    auto* label = go->AddComponent<Text>();
    label->SetColor(Color(1, 1, 1, 0));
    Tween in = Tweens::Fade(label, 1.0f, 0.1f);
    Tweens::Fade(label, 0.0f, 3.0f).SetEase(Ease::InQuad);
    Frames(1);
    // The quick fade ends at 1 first; the slow one, made later, starts from there and writes
    // last.
    EXPECT_FALSE(in.IsActive());
    const float e = 0.125f / 3.0f;
    EXPECT_FLOAT_EQ(label->color().a, 1.0f - e * e);
    Tweens::Complete(label);
    EXPECT_FLOAT_EQ(label->color().a, 0.0f);
}

TEST_F(TweenTest, LookAtTurnsTheForwardAxisTowardThePoint) {
    t->SetPosition({1, 0, 1});
    Tweens::LookAt(t, {4, 0, 5}, 0.25f);
    Frames(2);
    ExpectNear(t->forward(), glm::normalize(glm::vec3(3, 0, 4)));
}

Coroutine AwaitThenNote(Tween tween, std::vector<uint64_t>* log) {
    co_await tween.WaitForCompletion();
    log->push_back(Time::frameCount());
}

class Waiter : public Behaviour {};

TEST_F(TweenTest, RoutinesResumeAfterCompletionAndDestroyedTargetsEndTheirTweens) {
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    std::vector<uint64_t> log;
    waiter->StartCoroutine(AwaitThenNote(Tweens::MoveY(t, 0.05f, 0.25f), &log));
    Frames(2);  // completes in frame 2's tween phase; the routine goes on in frame 3
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, std::vector<uint64_t>{3});

    GameObject* doomed = GameObject::Create("Doomed");
    bool completed = false;
    Tween tw =
        Tweens::Move(doomed->transform(), {5, 5, 5}, 1.0f).OnComplete([&] { completed = true; });
    waiter->StartCoroutine(AwaitThenNote(tw, &log));
    Frames(1);
    Destroy(doomed);  // gone at the end of the next frame, ended in the one after
    Frames(3);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(rt.System<TweenManager>().activeCount(), 0u);
}

TEST_F(TweenTest, EndedTweensHandTheirRecordsBackToThePool) {
    TweenManager& m = rt.System<TweenManager>();
    const std::size_t pool = m.poolSize();
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 20; ++i) Tweens::Move(t, {float(i), 0, 0}, 0.05f);
        Frames(1);
    }
    EXPECT_EQ(m.activeCount(), 0u);
    EXPECT_EQ(m.poolSize(), pool);
    // An old handle never reaches the record's next tween.
    Tween old = Tweens::Move(t, {1, 0, 0}, 0.05f);
    Frames(1);
    Tween fresh = Tweens::Move(t, {2, 0, 0}, 1.0f);
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
