// BasicAnimator: nothing moves while it is off; once on it bobs along the eased curve taken at
// the phase itself (so a half-cycle of 1.25 rests at the top), flips without a jump, carries a
// second object along and spins at 30 degrees a second. Frames of 0.1 s: the phase moves
// 0.125 a frame at the default speed of 1.25.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Showcase/BasicAnimator.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/Showcase/ShowcaseTestSupport.h"

using engine::GameObject;
using showcasetest::RunFrames;

namespace {

struct Prop {
    engine::Runtime rt;
    GameObject* go = nullptr;
    GameObject* child = nullptr;
    BasicAnimator* anim = nullptr;
    // `seed`: the game's generator's, set once the Runtime has started it afresh.
    explicit Prop(bool enabledByDefault, uint64_t seed = engine::RandomGenerator::kDefaultSeed) {
        engine::Random::InitState(seed);
        gametest::Batch batch;
        go = gametest::Make("PickUp");
        go->transform()->SetLocalPosition({2, 0, 3});
        child = gametest::Make("Shadow");
        child->transform()->SetLocalPosition({-1, 5, 4});
        anim = go->AddComponent<BasicAnimator>();
        anim->enabledByDefault = enabledByDefault;
        anim->limitMin = 0.5f;
        anim->limitMax = 2.0f;
        anim->animSpeed = 2.0f;
        anim->animChildOnlyMoving = child;
    }
    void Frame() { RunFrames(rt, 1, 0.1); }
    float y() const { return go->transform()->localPosition().y; }
    float spin() const { return go->transform()->localEulerAngles().y; }
};

float Eased(float a, float b, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return a + (b - a) * u * u * (3 - 2 * u);
}

TEST(BasicAnimator, LateEnabledItBobsOnTheDefaultsAndFlipsWithoutAJump) {
    Prop p(false);
    for (int i = 0; i < 5; ++i) p.Frame();
    EXPECT_EQ(p.go->transform()->localPosition(), glm::vec3(2, 0, 3)) << "off: no bob";
    EXPECT_EQ(p.spin(), 0.0f) << "off: no spin";

    p.anim->SetAnimEnabled(true);
    EXPECT_EQ(p.anim->limits, glm::vec2(0.35f, 1.0f)) << "the data's limits are not taken";
    EXPECT_EQ(p.anim->eAnimSpeedY, 1.25f);
    EXPECT_EQ(p.anim->duration, 1.0f);
    // Rising: t = 0.125, 0.25, ... 0.875; the frame that reaches t = 1 flips instead.
    for (int i = 1; i <= 7; ++i) {
        p.Frame();
        EXPECT_NEAR(p.y(), Eased(0.35f, 1.0f, 0.125f * float(i)), 1e-5f) << "frame " << i;
    }
    EXPECT_EQ(p.anim->start, glm::vec3(2, 0, 3)) << "taken on the first animated frame";
    EXPECT_EQ(p.go->transform()->localPosition().x, 2.0f);
    EXPECT_EQ(p.go->transform()->localPosition().z, 3.0f);
    EXPECT_EQ(p.child->transform()->localPosition(), glm::vec3(-1, p.y(), 4));
    const float top = p.y();
    p.Frame();  // t reaches 1: flip, height kept
    EXPECT_EQ(p.anim->sign, -1);
    EXPECT_EQ(p.anim->t, 0.0f);
    EXPECT_EQ(p.y(), top);
    p.Frame();  // falling from u = 1 - 0.125
    EXPECT_NEAR(p.y(), Eased(0.35f, 1.0f, 0.875f), 1e-5f);
    EXPECT_NEAR(p.spin(), 27.0f, 1e-3f) << "nine animated frames of 0.1 s at 30 degrees a second";

    p.anim->enabledRotation = false;
    p.Frame();
    EXPECT_NEAR(p.spin(), 27.0f, 1e-3f);
}

TEST(BasicAnimator, AHalfCycleOf1Point25HoldsAtTheTopForItsLastQuarter) {
    Prop p(false);
    p.anim->duration = 1.25f;
    p.anim->SetAnimEnabled(true);
    for (int i = 0; i < 7; ++i) p.Frame();  // t = 0.875
    EXPECT_LT(p.y(), 1.0f);
    p.Frame();  // t = 1.0
    EXPECT_NEAR(p.y(), 1.0f, 1e-5f);
    p.Frame();  // t = 1.125: at the top, not yet flipped
    EXPECT_EQ(p.anim->sign, 1);
    EXPECT_FLOAT_EQ(p.y(), 1.0f);
    p.Frame();  // t = 1.25: flip
    EXPECT_EQ(p.anim->sign, -1);
    p.Frame();  // falling, u = 1.25 - 0.125: still clamped at the top
    EXPECT_FLOAT_EQ(p.y(), 1.0f);
    p.Frame();  // u = 1.0
    p.Frame();  // u = 0.875: leaves the top
    EXPECT_NEAR(p.y(), Eased(0.35f, 1.0f, 0.875f), 1e-5f);
}

TEST(BasicAnimator, EnabledByDefaultItTakesTheDataAndDrawsItsHalfCycle) {
    for (int seed = 1; seed <= 20; ++seed) {
        Prop p(true, uint64_t(seed));
        EXPECT_TRUE(p.anim->AnimEnabled());
        EXPECT_EQ(p.anim->limits, glm::vec2(0.5f, 2.0f));
        EXPECT_EQ(p.anim->eAnimSpeedY, 2.0f);
        EXPECT_GE(p.anim->duration, 0.75f);
        EXPECT_LE(p.anim->duration, 1.25f);
        p.Frame();  // t = 0.2 at speed 2
        EXPECT_NEAR(p.y(), Eased(0.5f, 2.0f, 0.2f), 1e-5f);
    }
    Prop p(true);
    p.anim->setLimits(0.1f);
    EXPECT_EQ(p.anim->limits, glm::vec2(0.1f, 1.0f)) << "the high limit defaults to 1";
}

}  // namespace
