// The hero: damage with armour and shield, the bar's colours at the low-health line, healing
// numbers, death and level end, following speeds and the target's bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Abilities/ExperienceSystem.h"
#include "tests/game/Player/HeroFixture.h"

namespace {

// One hit and what it must leave behind. armor is a percentage taken off the hit, expectHP is
// exact, and expectNumber is the rounded whole number shown to the player.
struct DamageCase {
    const char* name;
    float armor;
    float startHP;
    float hit;
    float expectHP;
    const char* expectNumber;
    bool expectRed;
};

class HeroDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(HeroDamage, TakesTheReducedHitAndColoursTheBar) {
    const DamageCase c = GetParam();
    HeroFixture f;
    f.StartRun();
    f.hero->armor = c.armor;
    // Set after StartRun(), because starting the run fills the health to 100 and would overwrite
    // it.
    f.hero->SetHP(c.startHP);
    f.hero->ReceiveDamage(c.hit);
    EXPECT_NEAR(f.hero->HP(), c.expectHP, 1e-4f);
    // Full health is 100, so 90.4 HP must give a fill of 0.904.
    EXPECT_NEAR(f.hero->hpFillImage->fillAmount(), c.expectHP / 100.0f, 1e-6f);
    EXPECT_EQ(f.hero->txtDamage->text(), c.expectNumber);
    EXPECT_EQ(f.hero->txtDamage->color().r, 1.0f);
    EXPECT_EQ(f.hero->imgHpStart->sprite().path, c.expectRed ? "red-start" : "green-start");
    EXPECT_EQ(f.hero->imgHpBody->sprite().path, c.expectRed ? "red-base" : "green-base");
    EXPECT_EQ(f.hapticPlays(), 1);
}

// Armour 20 turns 12 into 12 * 0.8 = 9.6, leaving 90.4 and showing 10. A fill of 20 / 100 is
// already red while 0.21 is green, so the low-health line includes 0.2. Half of 5 is 2.5 and shows
// 3, where rounding to even would show 2; the health itself loses the unrounded 2.5.
INSTANTIATE_TEST_SUITE_P(
    Table, HeroDamage,
    ::testing::Values(DamageCase{"ArmourTwentyTakesNinePointSix", 20, 100, 12, 90.4f, "10", false},
                      DamageCase{"FillOfExactlyPointTwoIsRed", 0, 100, 80, 20, "80", true},
                      DamageCase{"FillOfPointTwentyOneIsGreen", 0, 100, 79, 21, "79", false},
                      DamageCase{"HalfIsRoundedAwayFromZero", 50, 100, 5, 97.5f, "3", false}),
    [](const auto& info) { return std::string(info.param.name); });

// 30 HP minus a hit of 50 stops at 0, yet the number shows the full 50 and not the 30 that were
// left to lose.
TEST(HeroHealth, ALethalHitEndsTheRunOnceAndNeverGoesNegative) {
    HeroFixture f;
    std::vector<std::string> log;
    // The sink writes into the local log, which is destroyed before the fixture, so the previous
    // sink has to be back in place before the test ends.
    auto previous =
        engine::Log::SetSink([&](engine::Log::Level, std::string_view m) { log.emplace_back(m); });
    int ended = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&ended};
    GameManager::LevelEnded.Add(&counter, &Counter::On);
    f.StartRun();
    f.hero->SetHP(30);
    f.hero->ReceiveDamage(50);
    f.hero->ReceiveDamage(50);  // finds the run stopped: dropped
    // The event is static and holds a pointer to a counter on this stack frame, so the counter
    // must be taken off before it goes out of scope.
    GameManager::LevelEnded.Remove(&counter, &Counter::On);
    engine::Log::SetSink(previous);

    EXPECT_EQ(f.hero->HP(), 0.0f);
    EXPECT_EQ(f.hero->hpFillImage->fillAmount(), 0.0f);
    EXPECT_EQ(f.hero->imgHpBody->sprite().path, "red-base");
    EXPECT_EQ(f.hero->txtDamage->text(), "50");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(GameManager::isRunning);
    EXPECT_EQ(f.hero->AnimState(), PlayerController::AnimStates::Die);
    EXPECT_EQ(f.hero->rb->velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(f.abilities->activeSelf());
    EXPECT_EQ(std::count(log.begin(), log.end(), "I AM DEAD"), 1);
    // A single play for two calls shows that the dropped hit gave no feedback either.
    EXPECT_EQ(f.hapticPlays(), 1);
}

// ReceiveDamage and SplashBlood are separate calls and each has to respect the shield. The marker
// text proves that no number was written, not even a 0.
TEST(HeroHealth, TheShieldBlocksEverything) {
    HeroFixture f;
    f.StartRun();
    f.hero->txtDamage->SetText("before");
    f.hero->isShieldActive = true;
    f.hero->ReceiveDamage(40);
    engine::Transform* attacker = gametest::Make("Attacker")->transform();
    attacker->SetPosition(glm::vec3(2, 0, 0));
    f.hero->SplashBlood(attacker);
    EXPECT_EQ(f.hero->HP(), 100.0f);
    EXPECT_EQ(f.hero->hpFillImage->fillAmount(), 1.0f);
    EXPECT_EQ(f.hero->txtDamage->text(), "before");
    EXPECT_EQ(f.hapticPlays(), 0);
    EXPECT_FALSE(f.blood->isPlaying());
}

// The attacker stands at z +3 from the hero, so the effect must face z -1.
TEST(HeroHealth, BloodSplashesAwayFromTheAttacker) {
    HeroFixture f;
    f.hero->transform()->SetPosition(glm::vec3(0, 0, 0));
    engine::Transform* attacker = gametest::Make("Attacker")->transform();
    attacker->SetPosition(glm::vec3(0, 0, 3));
    f.hero->SplashBlood(attacker);  // does not look at the run state
    EXPECT_TRUE(f.blood->isPlaying());
    EXPECT_NEAR(f.blood->transform()->forward().z, -1.0f, 1e-4f);
}

// Health is still 0 before the run starts, so a heal that got through would show as 10. Lost
// health could not be seen below 0, which is why the haptic count and the animation state are
// checked as well.
TEST(HeroHealth, OutsideARunningRunDamageAndHealingAreDropped) {
    HeroFixture f;
    f.hero->ReceiveDamage(10);
    f.hero->Heal(10);
    EXPECT_EQ(f.hero->HP(), 0.0f);
    EXPECT_EQ(f.hapticPlays(), 0);
    EXPECT_EQ(f.hero->AnimState(), PlayerController::AnimStates::Idle);
}

// 80 + 30 is capped at 100 and shows the 20 gained, while 50 + 30 shows the full 30. At 100
// nothing is gained, so the old text has to stay.
TEST(HeroHealth, HealingShowsWhatIsActuallyRestored) {
    struct Case {
        float start, heal, expectHP;
        const char* number;
    };
    for (const Case c :
         {Case{80, 30, 100, "20"}, Case{50, 30, 80, "30"}, Case{100, 30, 100, "unchanged"}}) {
        HeroFixture f;
        f.StartRun();
        f.hero->txtDamage->SetText("unchanged");
        f.hero->SetHP(c.start);
        f.hero->Heal(c.heal);
        EXPECT_EQ(f.hero->HP(), c.expectHP) << c.start;
        EXPECT_EQ(f.hero->txtDamage->text(), c.number) << c.start;
        EXPECT_NEAR(f.hero->hpFillImage->fillAmount(), c.expectHP / 100.0f, 1e-6f);
    }
}

// The colour is chosen when damage lands, not when healing does. 100 - 85 = 15 turns the bar red,
// healing to 65 leaves it red, and the next hit, down to 64, turns it green.
TEST(HeroHealth, HealingLeavesTheRedBarRedUntilTheNextHit) {
    HeroFixture f;
    f.StartRun();
    f.hero->ReceiveDamage(85);
    EXPECT_EQ(f.hero->imgHpBody->sprite().path, "red-base");
    f.hero->Heal(50);
    EXPECT_EQ(f.hero->imgHpBody->sprite().path, "red-base");
    f.hero->ReceiveDamage(1);
    EXPECT_EQ(f.hero->imgHpBody->sprite().path, "green-base");
}

// Listeners of LevelEnded still find the hero walking; it goes idle, stops and switches its
// abilities off only afterwards. The probe records the state at the moment of the event to pin
// that order.
TEST(HeroRun, LevelEndStopsTheHeroAfterLevelEndedIsRaised) {
    HeroFixture f;
    f.StartRun();
    f.Frame(5);
    // The hero must really be moving here, or the zero velocity checked later would prove nothing.
    ASSERT_GT(glm::length(f.hero->rb->velocity()), 0.0f);
    struct Probe {
        PlayerController* hero;
        std::vector<PlayerController::AnimStates> seen;
        void On() { seen.push_back(hero->AnimState()); }
    } probe{f.hero, {}};
    GameManager::LevelEnded.Add(&probe, &Probe::On);
    GameManager::OnLevelSucceed();
    GameManager::LevelEnded.Remove(&probe, &Probe::On);
    EXPECT_EQ(probe.seen, (std::vector{PlayerController::AnimStates::Walk}));
    EXPECT_EQ(f.hero->AnimState(), PlayerController::AnimStates::Idle);
    EXPECT_EQ(f.hero->rb->velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(f.abilities->activeSelf());
    f.hero->ReceiveDamage(30);
    EXPECT_EQ(f.hero->HP(), 100.0f);
    const glm::vec3 stood = f.hero->transform()->position();
    f.Frame(30);
    EXPECT_NEAR(glm::distance(f.hero->transform()->position(), stood), 0.0f, 1e-3f);
}

// OnGameOver() by itself leaves the hero walking with its abilities on, so the Die state after a
// lethal hit does not come from this call alone.
TEST(HeroRun, GameOverDoesNotRunTheLevelEndStop) {
    HeroFixture f;
    f.StartRun();
    GameManager::OnGameOver();
    EXPECT_EQ(f.hero->AnimState(), PlayerController::AnimStates::Walk);
    EXPECT_TRUE(f.abilities->activeSelf());
}

TEST(HeroRun, ALevelUpPlaysTheEffect) {
    HeroFixture f;
    ExperienceSystem::XPLevelUpgraded.Raise();
    EXPECT_TRUE(f.levelUp->isPlaying());
    // Disabled heroes do not listen.
    f.levelUp->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    // The effect was cleared just above, so if it played now, the inactive hero would have to have
    // heard the second event.
    f.hero->gameObject()->SetActive(false);
    ExperienceSystem::XPLevelUpgraded.Raise();
    EXPECT_FALSE(f.levelUp->isPlaying());
}

// The speed is min(2 * distance, 10): 1.5 gives 3, 5 just reaches 10, and 12 gives 10 instead of
// 24.
TEST(HeroSteering, SpeedIsTwiceTheGroundDistanceUpToTen) {
    struct Case {
        float distance, speed;
    };
    for (const Case c : {Case{0, 0}, Case{1.5f, 3}, Case{3, 6}, Case{5, 10}, Case{12, 10}})
        EXPECT_FLOAT_EQ(PlayerController::SpeedForDistance(c.distance), c.speed) << c.distance;
}

// With no rotation the hero faces +z while the target lies along +x. The ground distance of 3
// gives speed 6, all of it along z; counting the height would make the distance 5 and the speed
// 10.
TEST(HeroSteering, TheHeroWalksAlongItsFacingNotStraightAtTheTarget) {
    HeroFixture f;
    f.StartRun();
    f.hero->transform()->SetPosition(glm::vec3(0, 0, 0));
    f.hero->transform()->SetRotation(glm::quat(1, 0, 0, 0));
    // Three units to the side and 4 above: only the ground distance counts.
    f.target->SetPosition(glm::vec3(3, 4, 0));
    f.hero->FollowTarget();
    EXPECT_NEAR(f.hero->rb->velocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(f.hero->rb->velocity().z, 6.0f, 1e-5f);
    // Facing turns a part of the way toward the target each frame, about the vertical only.
    f.hero->LookAtTarget();
    EXPECT_GT(f.hero->transform()->forward().x, 0.0f);
    EXPECT_NEAR(f.hero->transform()->forward().y, 0.0f, 1e-5f);
}

// Sideways the limit is 4.22 either way; forward the target stays between c + 3 and c + 23, with c
// the rig's z. The last case is inside both ranges and shows that the height part of the move, 2,
// is dropped.
TEST(HeroSteering, TheTargetStaysWithinItsBoundsOfTheRig) {
    HeroFixture f(glm::vec3(0, 0, 10));  // c = 10
    struct Case {
        glm::vec3 from, dif, expect;
    };
    const Case cases[] = {
        {{0, 0, 16}, {5, 0, 0}, {4.22f, 0, 16}},   {{0, 0, 16}, {-9, 0, 0}, {-4.22f, 0, 16}},
        {{0, 0, 16}, {0, 0, 24}, {0, 0, 33}},   // c + 30 stops at c + 23
        {{0, 0, 16}, {0, 0, -15}, {0, 0, 13}},  // c + 1 stops at c + 3
        {{1, 0, 16}, {0.5f, 2, 1}, {1.5f, 0, 17}},
    };
    // No frame runs in this loop, so the rig stays at z 10 and each case starts from its own
    // position.
    for (const Case& c : cases) {
        f.target->SetPosition(c.from);
        f.hero->SwipeTargetPosition(c.dif);
        const glm::vec3 t = f.target->position();
        EXPECT_NEAR(t.x, c.expect.x, 1e-5f);
        EXPECT_EQ(t.y, 0.0f);
        EXPECT_NEAR(t.z, c.expect.z, 1e-5f);
    }
}

// The rig carries the target at 2 units a second, and the hero's speed is twice its distance, so
// the two match at a gap of 1. After 600 frames, ten seconds, the rig has gone from -5 to 15.
TEST(HeroSteering, TheHeroSettlesAboutOneUnitBehindATargetRidingTheRig) {
    HeroFixture f;
    f.hero->transform()->SetPosition(glm::vec3(0, 0, 0));
    f.StartRun();
    f.Frame(600);
    const float gap = f.target->position().z - f.hero->transform()->position().z;
    EXPECT_NEAR(gap, 1.0f, 0.1f);
    EXPECT_NEAR(f.rig->transform()->position().z, -5.0f + 2.0f * 10.0f, 0.05f);
}

}  // namespace
