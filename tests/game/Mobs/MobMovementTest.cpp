// Waking, chasing and the strike cadence: the detector, the striking distance and the melee
// reach, the interval between strikes (also at zero), stepping out of reach and back, the
// freeze while the run is not running, and a new life's movement.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/SphereCollider.h"
#include "tests/game/Mobs/MobFixture.h"

namespace {

using State = MobMovement::State;

// Frames (counted from 1) in which the hero lost health, over `frames` frames.
std::vector<int> HitFrames(MobFixture& f, int frames) {
    std::vector<int> at;
    for (int i = 1; i <= frames; ++i) {
        const float before = f.hero->HP();
        f.Frame();
        if (f.hero->HP() < before) at.push_back(i);
    }
    return at;
}

TEST(MobMovement, TheHeroEnteringTheDetectorWakesTheMobWhichWalksUpAndStrikes) {
    MobFixture f;
    MobFixture::Place(f.mob, glm::vec3(0, 0, 6));  // the hero is at the origin
    f.Frame(3);
    EXPECT_EQ(f.mv->state(), State::Waiting);  // beyond the detector's radius of 5
    MobFixture::Place(f.mob, glm::vec3(0, 0, 4.5f));
    f.Frame(3);
    EXPECT_EQ(f.mv->state(), State::Walking);
    EXPECT_EQ(f.mv->target(), f.hero->transform());
    EXPECT_EQ(f.anim->AnimState(), MobAnim::AnimStates::Walk);
    const std::vector<int> hits = HitFrames(f, 150);
    EXPECT_EQ(f.mv->state(), State::Striking);
    ASSERT_FALSE(hits.empty());
    EXPECT_FLOAT_EQ(f.hero->HP(), 100.0f - 10.0f * float(hits.size()));
    // It stopped at its striking distance, facing the hero.
    EXPECT_LE(glm::length(f.mob->transform()->position()), 1.5f + 0.05f);
    EXPECT_GT(glm::dot(f.mob->transform()->forward(), glm::vec3(0, 0, -1)), 0.99f);
}

TEST(MobMovement, OnlyTheHerosTagWakesAMob) {
    MobFixture f;
    f.hero->gameObject()->SetTag("Untagged");
    MobFixture::Place(f.mob, glm::vec3(0, 0, 3));
    f.Frame(5);
    EXPECT_EQ(f.mv->state(), State::Waiting);
}

TEST(MobMovement, ADyingMobIgnoresTheHeroEnteringItsDetector) {
    MobFixture f;
    f.mob->ApplyDamage(100);
    MobFixture::Place(f.mob, glm::vec3(0, 0, 3));
    f.Frame(5);
    EXPECT_EQ(f.mv->state(), State::Waiting);
    EXPECT_EQ(f.anim->AnimState(), MobAnim::AnimStates::Die);
}

TEST(MobMovement, AtExactlyTheStrikingDistanceStrikesComeOneIntervalAndAFrameApart) {
    MobFixture f;
    MobFixture::Place(f.mob, glm::vec3(0, 0, 1.5f));
    f.Frame();
    f.mv->ChasePlayer(f.hero->transform());
    f.Frame();  // arrives: no move, no strike yet
    EXPECT_EQ(f.mv->state(), State::Striking);
    EXPECT_EQ(f.anim->AnimState(), MobAnim::AnimStates::Walk);
    f.Frame();  // the first strike begins
    EXPECT_EQ(f.anim->AnimState(), MobAnim::AnimStates::Attack);
    const std::vector<int> hits = HitFrames(f, 230);
    ASSERT_EQ(hits.size(), 4u);
    // The blow lands at the attack clip's strike moment (0.38 s), and the strikes begin
    // 1 s + 1 frame apart (the count starts in the frame after a strike).
    EXPECT_NEAR(hits[0], 23, 1);
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_GE(hits[i] - hits[i - 1], 61);
        EXPECT_LE(hits[i] - hits[i - 1], 62);
    }
}

TEST(MobMovement, AHeroBackInReachIsStruckInTheFrameAfterTheMobArrives) {
    MobFixture f;
    MobFixture::Place(f.mob, glm::vec3(0, 0, 1.4f));
    f.Frame();
    f.mv->ChasePlayer(f.hero->transform());
    f.Frame(2);  // arrival, first strike
    EXPECT_FALSE(f.mv->attackReady());
    f.PlaceHero(glm::vec3(0, 0, -1.0f));  // 2.4 away: the mob walks again
    f.Frame(2);
    EXPECT_EQ(f.mv->state(), State::Walking);
    f.PlaceHero(glm::vec3(0, 0, 0.2f));
    f.Frame();  // the mob arrives
    EXPECT_EQ(f.mv->state(), State::Striking);
    EXPECT_TRUE(f.mv->attackReady());  // long before the interval
    f.Frame();
    EXPECT_FALSE(f.mv->attackReady());
    EXPECT_EQ(f.anim->AnimState(), MobAnim::AnimStates::Attack);
}

TEST(MobMovement, MobsHoldStillWhileTheRunIsNotRunning) {
    MobFixture f;
    MobFixture::Place(f.mob, glm::vec3(0, 0, 4));
    f.Frame(3);
    ASSERT_EQ(f.mv->state(), State::Walking);
    GameManager::isRunning = false;
    f.Frame();  // the last step asked for while running is taken
    const glm::vec3 at = f.mob->transform()->position();
    f.Frame(60);
    EXPECT_EQ(f.mob->transform()->position(), at);
    GameManager::isRunning = true;
    f.Frame(10);
    EXPECT_LT(f.mob->transform()->position().z, at.z);
}

TEST(MobMovement, AnIntervalOfZeroLetsAStrikeBeginEverySecondFrame) {
    MobFixture f;
    gametest::Batch batch;
    engine::GameObject* go =
        engine::Instantiate(gametest::TemplateFromJson(MobTemplateJson(), "templates/TestMob"));
    Mob* mob = go->GetComponent<Mob>();
    mob->Cooldown = 0.0f;  // set by code: templates refuse it
    batch.End();
    mob->OnCreated();
    mob->OnSpawn();
    MobFixture::Place(mob, glm::vec3(0, 0, 1));
    f.Frame();
    mob->movement()->ChasePlayer(f.hero->transform());
    f.Frame(2);  // arrival, first strike
    std::vector<bool> ready;
    for (int i = 0; i < 4; ++i) {
        f.Frame();
        ready.push_back(mob->movement()->attackReady());
    }
    EXPECT_EQ(ready, (std::vector<bool>{true, false, true, false}));
}

TEST(MobMovement, ANewLifeWaitsForTheHeroButKeepsTheNovasSlow) {
    MobFixture f;
    MobFixture::Place(f.mob, glm::vec3(0, 0, 4));
    f.Frame(3);
    ASSERT_EQ(f.mv->state(), State::Walking);
    f.mv->speed *= 0.5f;
    f.mob->OnSpawn();
    MobFixture::Place(f.mob, glm::vec3(0, 0, 30));
    f.Frame(30);
    EXPECT_EQ(f.mv->state(), State::Waiting);
    EXPECT_EQ(f.mv->target(), nullptr);
    EXPECT_EQ(f.mob->transform()->position(), glm::vec3(0, 0, 30));
    EXPECT_FLOAT_EQ(f.mv->speed, 1.0f);
}

TEST(MeleeMob, TheBlowLandsOnAHeroNearerThanTheStrikingDistancePlusTwoTenths) {
    struct Case {
        float distance;
        bool shield;
        bool hurt;
    };
    const Case cases[] = {{1.69f, false, true}, {1.7f, false, false}, {0.5f, true, false}};
    for (const Case& c : cases) {
        MobFixture f;
        auto* melee = static_cast<MeleeMob*>(f.mob);
        MobFixture::Place(f.mob, glm::vec3(0, 0, 1.5f));
        f.Frame();
        melee->Attack(f.hero->transform());
        f.PlaceHero(glm::vec3(0, 0, 1.5f - c.distance));
        f.hero->isShieldActive = c.shield;
        melee->AttackHandler();
        EXPECT_EQ(f.hero->HP() < 100.0f, c.hurt) << c.distance;
        EXPECT_EQ(f.blood->isPlaying(), c.hurt) << c.distance;
        EXPECT_EQ(f.mob->strikesLanded(), c.hurt || c.shield ? 1 : 0) << c.distance;
    }
}

}  // namespace
