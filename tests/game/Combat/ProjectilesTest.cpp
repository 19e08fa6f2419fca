// The attack objects: each kind's damage at given distances (the shared rule m x a x f), the
// fireball's flight to its first contact, the single shot's knock-back, the chain bolt's
// bounces, the gravity ball's flight, pull and wear per second, the lightning strike's one
// blast, and lives that run out.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/Combat/ChainLightningBehavior.h"
#include "game/Combat/FireballBehaviour.h"
#include "game/Combat/GravityBallBehavior.h"
#include "game/Combat/LightningStrikeBehavior.h"
#include "game/Combat/SingleShotBehavior.h"
#include "tests/game/Combat/CombatFixture.h"

namespace {

const glm::vec3 kA = CombatFixture::kArena;

TEST(Projectiles, BlastsFallOffToSixtyPercentAtTheirRadius) {
    struct Case {
        const char* what;
        AttackStyles style;
        float d;         // the mob's distance from the blast's centre
        float fraction;  // of m x a
    };
    // A fireball with a trigger of radius 0.5 blasts with R = 1; a strike with R = 3.
    const Case cases[] = {
        {"fireball, centre", AttackStyles::Fireball, 0.0f, 1.0f},
        {"fireball, 0.5", AttackStyles::Fireball, 0.5f, 0.8f},
        {"fireball, at R", AttackStyles::Fireball, 1.0f, 0.6f},
        {"fireball, body reaching in from beyond R", AttackStyles::Fireball, 1.3f, 0.48f},
        {"strike, 1.5 of 3", AttackStyles::LightningStrike, 1.5f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CombatFixture f;
        MobFixture::Place(f.mob, kA + glm::vec3(c.d, 0, 0));
        f.Frame();
        Attack* a = f.Take<Attack>(c.style, kA, kA + glm::vec3(0, 0, 1), 2.0f);
        a->damageAmount = 10.0f;
        a->speed = 0.0f;
        if (c.style == AttackStyles::Fireball) {
            a->GetComponent<engine::SphereCollider>()->SetRadius(0.5f);
            CombatFixture::Fire(a);
            a->DoActionArea();
            EXPECT_FALSE(a->gameObject()->activeSelf()) << "a blast ends the fireball";
        } else {
            a->radiusExplosion = 3.0f;  // the launcher's radiusAreaAttack
            CombatFixture::Fire(a);     // blasts as it is enabled
            f.Frame(10);
            EXPECT_TRUE(a->gameObject()->activeSelf()) << "the strike stays for its life";
        }
        EXPECT_NEAR(CombatFixture::Lost(f.mob), 2.0f * 10.0f * c.fraction, 1e-3f) << "once";
    }
}

TEST(Projectiles, AFireballBlastsAtItsFirstContactAndOneThatMeetsNothingGoesOut) {
    CombatFixture f;
    MobFixture::Place(f.mob, kA + glm::vec3(0, 0, 4));
    Mob* near = f.MobAt(kA + glm::vec3(0.9f, 0, 3.6f));  // inside the blast, never touched first
    f.Frame();
    auto* ball = f.Take<FireballBehaviour>(AttackStyles::Fireball, kA + glm::vec3(0, 0.9f, 0),
                                           kA + glm::vec3(0, 0.9f, 4));
    const float a = ball->damageAmount;
    CombatFixture::Fire(ball);
    f.Frame(60);
    EXPECT_FALSE(ball->gameObject()->activeSelf());
    // The mob struck takes the full m x a, though the ball flies 0.9 above its feet; the other
    // one falls off by its distance on the ground from the ball.
    EXPECT_NEAR(CombatFixture::Lost(f.mob), a, 1e-3f) << "a direct hit in full";
    EXPECT_GT(CombatFixture::Lost(near), 0.0f) << "the blast reaches past the mob touched";
    EXPECT_LT(CombatFixture::Lost(near), 0.9f * a);
    int effects = 0;
    for (const auto& [style, fx] : f.pools->hitEffects())
        if (style == AttackStyles::Fireball && fx->activeSelf()) ++effects;
    EXPECT_EQ(effects, 1) << "its hit effect shows";

    // Down an empty lane: gone when its life ends, with no blast.
    auto* stray = f.Take<FireballBehaviour>(AttackStyles::Fireball, kA + glm::vec3(20, 0.9f, 0),
                                            kA + glm::vec3(20, 0.9f, 1));
    stray->lifeTime = 1.0f;
    CombatFixture::Fire(stray);
    f.Frame(57);
    EXPECT_TRUE(stray->gameObject()->activeSelf());
    f.Frame(6);
    EXPECT_FALSE(stray->gameObject()->activeSelf());
}

TEST(Projectiles, ASingleShotHarmsOneMobAndKnocksItBack) {
    CombatFixture f;
    f.mob->movement()->SetEnabled(false);  // nothing else moves it
    MobFixture::Place(f.mob, kA + glm::vec3(0, 0, 3));
    f.Frame();
    auto* shot = f.Take<SingleShotBehavior>(AttackStyles::SingleShot, kA + glm::vec3(0, 0.9f, 0),
                                            kA + glm::vec3(0, 0.9f, 3), 1.5f);
    const float a = shot->damageAmount;
    CombatFixture::Fire(shot);
    for (int i = 0; i < 60 && shot->gameObject()->activeSelf(); ++i) f.Frame();
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_NEAR(CombatFixture::Lost(f.mob), 1.5f * a, 1e-3f);
    // pushbackForce 5 on a mass of 1: 5 units per second along (mob - shot), the shot taken
    // where it hit; the mob's body takes no vertical speed.
    const glm::vec3 away = glm::normalize(kA + glm::vec3(0, 0, 3) - shot->transform()->position());
    const glm::vec3 v = f.mob->rb->velocity();
    EXPECT_NEAR(v.z, 5.0f * away.z, 0.05f);
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
}

TEST(Projectiles, AChainBoltBouncesToTheNearestUnhitMobWithinTenUnits) {
    struct Case {
        const char* what;
        bool secondWithinTen;
        int harmed;
        float thirdX;  // never harmed: too far from either, or farther than the second
    };
    const Case cases[] = {{"another mob 4 units on", true, 2, -12.0f},
                          {"no other mob within 10", false, 1, -12.0f},
                          {"the nearer of two within 10", true, 2, -7.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CombatFixture f;
        MobFixture::Place(f.mob, kA + glm::vec3(0, 0, 4));
        Mob* second = f.MobAt(kA + glm::vec3(c.secondWithinTen ? 4.0f : 11.0f, 0, 4));
        // At -7 the bolt could reach it from the first mob but not from the second, so it is
        // harmed only if the bolt turns to it instead of the nearer second.
        Mob* third = f.MobAt(kA + glm::vec3(c.thirdX, 0, 4));
        f.Frame();
        auto* bolt = f.Take<ChainLightningBehavior>(
            AttackStyles::ChainLightning, kA + glm::vec3(0, 0.9f, 0), kA + glm::vec3(0, 0.9f, 4));
        bolt->hitCountMax = 3;
        const float a = bolt->damageAmount;
        CombatFixture::Fire(bolt);
        for (int i = 0; i < 120 && bolt->gameObject()->activeSelf(); ++i) f.Frame();
        EXPECT_FALSE(bolt->gameObject()->activeSelf()) << "gone after its last hit";
        EXPECT_NEAR(CombatFixture::Lost(f.mob), a, 1e-3f) << "the first mob, once";
        EXPECT_NEAR(CombatFixture::Lost(second), c.harmed == 2 ? a : 0.0f, 1e-3f);
        EXPECT_EQ(CombatFixture::Lost(third), 0.0f);
        EXPECT_EQ(bolt->hitCount(), 0) << "a pooled bolt starts its next shot fresh";
    }
}

TEST(Projectiles, AGravityBallPullsAndWearsDownWhatIsInsideAndExplodesAtTheEnd) {
    struct Case {
        const char* what;
        float d;  // the mob's distance from the ball
    };
    const Case cases[] = {{"at the centre", 0.0f}, {"at the field's edge", 2.0f}};
    constexpr float R = 2.05f, m = 2.0f, k = 3.0f, t = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CombatFixture f;
        f.mob->movement()->SetEnabled(false);
        MobFixture::Place(f.mob, kA + glm::vec3(c.d, 0, 0));
        f.Frame();
        auto* ball =
            f.Take<GravityBallBehavior>(AttackStyles::GravityBall, kA, kA + glm::vec3(0, 0, 1), m);
        ball->GetComponent<engine::SphereCollider>()->SetRadius(R);
        ball->speed = 0.0f;  // it stays put, so the mob keeps its distance
        ball->lifeTime = 1.0f;
        ball->dragForce = 5.0f;
        ball->dragForceMultipliar = k;
        ball->damageAmount = 10.0f;
        CombatFixture::Fire(ball);
        f.Frame(2);
        ASSERT_EQ(ball->mobsInside(), 1u);
        const float falloff = 1.0f - 0.4f * c.d / R;
        const float lost0 = CombatFixture::Lost(f.mob);
        const glm::vec3 v0 = f.mob->rb->velocity();
        f.Frame(30);  // half a second: 25 physics steps
        // Worn down by m x dragDamageAmountPerSecond x falloff per second.
        EXPECT_NEAR((CombatFixture::Lost(f.mob) - lost0) / 0.5f,
                    m * ball->wearPerSecond() * falloff, 0.05f * m * ball->wearPerSecond());
        // Pulled by a force u x pull x k x t each step: the velocity grows by pull x k x t x t
        // per step (mass 1) toward the ball.
        const float dv = -(f.mob->rb->velocity() - v0).x;
        EXPECT_NEAR(dv, c.d > 0.0f ? 25 * 5.0f * falloff * k * t * t : 0.0f, 0.01f);
        // The end of its life: the blast of m x a x falloff on top of the wear, then gone.
        float before = 0.0f;
        for (int i = 0; i < 60 && ball->gameObject()->activeSelf(); ++i) {
            before = CombatFixture::Lost(f.mob);
            f.Frame();
        }
        EXPECT_FALSE(ball->gameObject()->activeSelf());
        EXPECT_NEAR(CombatFixture::Lost(f.mob) - before, m * 10.0f * falloff, 1.0f)
            << "with up to two steps' wear in the same frame";
        EXPECT_EQ(ball->mobsInside(), 0u);
    }
}

TEST(Projectiles, AGravityBallFliesStraightAtTenTimesItsSpeed) {
    CombatFixture f;
    auto* ball = f.Take<GravityBallBehavior>(AttackStyles::GravityBall, kA + glm::vec3(0, 3, 0),
                                             kA + glm::vec3(0, 3, 1));
    ball->speed = 0.5f;
    CombatFixture::Fire(ball);
    f.Frame(31);
    const glm::vec3 v = ball->rb->velocity();
    EXPECT_NEAR(v.z, 5.0f, 1e-3f);
    EXPECT_NEAR(glm::length(v), 5.0f, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().z - kA.z, 2.5f, 0.15f);
}

}  // namespace
