// The fight as a player meets it, in the level scene with the shipped templates: at every
// display rate (30 to 144 Hz, the physics at its 50 steps a second) every mob kind chases at
// its data speed, the hero follows its target along the same path, projectiles fly and orbs
// home in at their speeds; contact shakes leave a mob on its walk line at its height; a mob
// knocked back chases again within 1.5 s; and every launcher alone kills a chasing treant on
// flat ground within 20 s.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Abilities/FlightToPlayer.h"
#include "game/Abilities/LootObject.h"
#include "game/Combat/Attack.h"
#include "game/Combat/GravityBallBehavior.h"
#include "game/Combat/PlayerAttackPoolManager.h"

#include "game/Combat/LauncherUnlocks.h"
#include "game/Combat/PlayerAttack.h"
#include "game/Core/CameraController.h"
#include "game/Mobs/Mob.h"
#include "game/Mobs/MobMovement.h"
#include "game/Track/PoolManager.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

// The first definition swapped for one of empty steps: flat ground and no mob but the test's.
void EmptyFirstLevel() {
    for (const auto& o : engine::Runtime::Current().scene().objects())
        if (auto* lh = o->GetComponent<LevelHandler>())
            lh->levels[0] = gametest::MakeLevel(LevelPlatformHolder::Theme::Asia, {{}, {}, {}});
}

// A started run whose camera rig stands still, so the hero stands where it is: the fight, not
// the walk to the level's end.
void StartStandingRun(LevelRun& run) {
    run.StartRun();
    CameraController::I->SetEnabled(false);
    run.Frames(60);
}

// Only the launcher of `style` switched on (the first card's weapon switched off again).
void OnlyLauncher(AttackStyles style) {
    std::vector<PlayerAttack*> launchers;
    LauncherUnlocks::FindLaunchers(launchers);
    for (PlayerAttack* l : launchers) l->gameObject()->SetActive(false);
    LauncherUnlocks::SwitchOn(style);
}

Mob* SetOut(gametest::MobType type, glm::vec3 at) {
    auto* mob = static_cast<Mob*>(PoolManager::I->GetMob(type));
    mob->rb->SetPosition(at);
    return mob;
}

constexpr int kRates[] = {30, 50, 60, 90, 120, 144};

// Runs `seconds` of frames at the run's display rate (every rate has a frame at each half
// second).
void Seconds(LevelRun& run, double seconds) {
    run.Frames(int(std::lround(seconds / run.frameSeconds)));
}

// A started run at `hz` on flat ground with its rig standing.
struct RateRun {
    LevelRun run{0, EmptyFirstLevel};
    explicit RateRun(int hz) {
        StartStandingRun(run);  // the start's taps at 60 Hz
        run.frameSeconds = 1.0 / hz;
        PlayerController::I->isShieldActive = true;
        // Nothing fires: the launchers' shots would meet the mobs under test.
        std::vector<PlayerAttack*> launchers;
        LauncherUnlocks::FindLaunchers(launchers);
        for (PlayerAttack* l : launchers) l->gameObject()->SetActive(false);
    }
};

TEST(FightEveryRate, EveryMobKindChasesAtItsDataSpeed) {
    const gametest::MobType kinds[] = {gametest::MobType::Treant, gametest::MobType::OneEyed,
                                       gametest::MobType::Spider, gametest::MobType::Hand,
                                       gametest::MobType::Orc,    gametest::MobType::WereRat};
    for (int hz : kRates) {
        RateRun r(hz);
        const glm::vec3 hero = PlayerController::I->transform()->position();
        // Side by side well behind the hero, each walking after a point of its own far ahead
        // of it, so that nothing stops or turns them.
        std::vector<Mob*> mobs;
        float x = -15.0f;
        for (gametest::MobType kind : kinds) {
            Mob* mob = SetOut(kind, hero + glm::vec3(x, 0, -60));
            engine::GameObject* goal = engine::GameObject::Create("Goal");
            goal->transform()->SetPosition(hero + glm::vec3(x, 0, 60));
            mob->movement()->ChasePlayer(goal->transform());
            mobs.push_back(mob);
            x += 6.0f;
        }
        Seconds(r.run, 0.5);
        std::vector<glm::vec3> from;
        for (Mob* mob : mobs) from.push_back(mob->transform()->position());
        Seconds(r.run, 4.0);
        for (std::size_t i = 0; i < mobs.size(); ++i) {
            const float speed = glm::distance(mobs[i]->transform()->position(), from[i]) / 4.0f;
            const float data = mobs[i]->movement()->speed;
            std::printf("%3d Hz  %-8s %.4f (data %.2f)\n", hz, mobs[i]->gameObject()->name.c_str(),
                        speed, data);
            EXPECT_NEAR(speed, data, 0.01f * data)
                << mobs[i]->gameObject()->name << " at " << hz << " Hz";
            EXPECT_NEAR(mobs[i]->transform()->position().y, 0.0f, 1e-4f) << "at its height";
        }
    }
}

// The hero walks after a target set aside and ahead; its path at every rate is the one it
// takes at the physics' own rate, within 1 % of the way walked.
TEST(FightEveryRate, TheHeroFollowsItsTargetAlongTheSamePath) {
    std::map<int, std::vector<glm::vec3>> paths;
    for (int hz : kRates) {
        RateRun r(hz);
        const glm::vec3 start = PlayerController::I->transform()->position();
        PlayerController::I->targetPosition->SetPosition(start + glm::vec3(4, 0, 6));
        for (int half = 0; half < 6; ++half) {
            Seconds(r.run, 0.5);
            paths[hz].push_back(PlayerController::I->transform()->position() - start);
        }
    }
    const std::vector<glm::vec3>& reference = paths[50];
    for (int hz : kRates) {
        for (std::size_t k = 0; k < reference.size(); ++k) {
            const float walked = glm::length(reference[k]);
            EXPECT_NEAR(glm::distance(paths[hz][k], reference[k]), 0.0f, 0.01f * walked)
                << hz << " Hz at " << 0.5 * double(k + 1) << " s: (" << paths[hz][k].x << ", "
                << paths[hz][k].z << ") against (" << reference[k].x << ", " << reference[k].z
                << ")";
        }
        std::printf("%3d Hz  hero after 3 s at (%.3f, %.3f), at 50 Hz (%.3f, %.3f)\n", hz,
                    paths[hz].back().x, paths[hz].back().z, reference.back().x, reference.back().z);
    }
}

// Each projectile kind, launched away from everything, flies at its data speed: the launch
// impulse over its mass, the gravity ball ten times its speed.
TEST(FightEveryRate, EveryProjectileFliesAtItsDataSpeed) {
    const AttackStyles styles[] = {AttackStyles::Fireball, AttackStyles::SingleShot,
                                   AttackStyles::ChainLightning, AttackStyles::GravityBall};
    for (int hz : kRates) {
        RateRun r(hz);
        const glm::vec3 hero = PlayerController::I->transform()->position();
        for (AttackStyles style : styles) {
            engine::GameObject* shot = PlayerAttackPoolManager::I->GetPooledAttackObject(style);
            ASSERT_NE(shot, nullptr);
            shot->transform()->SetPosition(hero + glm::vec3(0, 1, -10));
            shot->transform()->SetRotation(engine::Transform::LookRotation({0, 0, -1}));
            shot->SetActive(true);
            Seconds(r.run, 0.5);
            const glm::vec3 from = shot->transform()->position();
            Seconds(r.run, 0.5);
            ASSERT_TRUE(shot->activeSelf());
            const float speed = glm::distance(shot->transform()->position(), from) / 0.5f;
            const auto* attack = shot->GetComponent<Attack>();
            const float data = dynamic_cast<const GravityBallBehavior*>(attack)
                                   ? attack->speed * GravityBallBehavior::kFlightSpeedFactor
                                   : attack->speed / attack->rb->mass();
            std::printf("%3d Hz  %-15s %.4f (data %.2f)\n", hz,
                        LauncherUnlocks::Names({style}).c_str(), speed, data);
            EXPECT_NEAR(speed, data, 0.01f * data)
                << LauncherUnlocks::Names({style}) << " at " << hz << " Hz";
            shot->SetActive(false);
        }
    }
}

// An experience orb the hero touched homes in at its step length per step time, whatever the
// rate: the hero steps back out of its reach at once, so the homing lasts.
TEST(FightEveryRate, AnOrbHomesInAtItsSpeed) {
    const float data = Flight::kStepLength / Flight::kStepSeconds;
    for (int hz : kRates) {
        RateRun r(hz);
        const glm::vec3 hero = PlayerController::I->transform()->position();
        engine::GameObject* orb = PlayerAttackPoolManager::I->GetPooledLootObject();
        ASSERT_NE(orb, nullptr);
        orb->transform()->SetPosition(hero + glm::vec3(0, 2, 1.5f));
        orb->SetActive(true);
        r.run.RunUntil([&] { return orb->GetComponent<LootObject>()->pickedUp(); }, hz);
        ASSERT_TRUE(orb->GetComponent<LootObject>()->pickedUp());
        PlayerController::I->rb->SetPosition(hero + glm::vec3(0, 0, -16));
        PlayerController::I->targetPosition->SetPosition(hero + glm::vec3(0, 0, -16));
        Seconds(r.run, 1.0);
        const glm::vec3 from = orb->transform()->position();
        Seconds(r.run, 0.5);
        ASSERT_TRUE(orb->activeSelf());
        const float speed = glm::distance(orb->transform()->position(), from) / 0.5f;
        std::printf("%3d Hz  orb %.4f (data %.2f)\n", hz, speed, data);
        EXPECT_NEAR(speed, data, 0.01f * data) << hz << " Hz";
    }
}

// An attack object of `style` launched at `mob` from `ahead` of it, harmless (m = 0): the contact
// and its effects, not the damage.
engine::GameObject* Shoot(AttackStyles style, Mob* mob, glm::vec3 ahead) {
    engine::GameObject* shot = PlayerAttackPoolManager::I->GetPooledAttackObject(style);
    const glm::vec3 at = mob->transform()->position() + ahead;
    shot->transform()->SetPosition(at);
    shot->transform()->SetRotation(
        engine::Transform::LookRotation(mob->transform()->position() + glm::vec3(0, 1, 0) - at));
    shot->GetComponent<Attack>()->damageBonusMultipliar = 0.0f;
    shot->SetActive(true);
    return shot;
}

// Five contact shakes, on a walking mob and on a standing one: each ends on its walk line (the
// standing one where it stood) at its frozen height, its drawn model back at rest.
TEST(Fight, ContactShakesLeaveAMobOnItsWalkLineAtItsHeight) {
    RateRun r(60);
    const glm::vec3 hero = PlayerController::I->transform()->position();
    Mob* walker = SetOut(gametest::MobType::Orc, hero + glm::vec3(6, 0, -30));
    engine::GameObject* goal = engine::GameObject::Create("Goal");
    goal->transform()->SetPosition(hero + glm::vec3(6, 0, 60));
    walker->movement()->ChasePlayer(goal->transform());
    const glm::vec3 stood = hero + glm::vec3(-6, 0, -30);
    Mob* stander = SetOut(gametest::MobType::Treant, stood);
    r.run.Frames(10);
    engine::Transform* models[] = {walker->transform()->Find("Model"),
                                   stander->transform()->Find("Model")};
    const glm::vec3 rest[] = {models[0]->localPosition(), models[1]->localPosition()};
    int contacts = 0;
    for (int i = 0; i < 5; ++i) {
        for (Mob* mob : {walker, stander}) {
            engine::GameObject* shot = Shoot(AttackStyles::Fireball, mob, {0, 0, 2.5f});
            contacts += r.run.RunUntil([&] { return !shot->activeSelf(); }, 60) < 60 ? 1 : 0;
        }
        r.run.Frames(3);  // the next contact comes while this shake still runs
    }
    EXPECT_EQ(contacts, 10);
    r.run.Frames(30);
    EXPECT_NEAR(walker->transform()->position().x, hero.x + 6, 1e-4f) << "on its walk line";
    EXPECT_NEAR(walker->transform()->position().y, 0.0f, 1e-4f) << "at its frozen height";
    EXPECT_NEAR(glm::distance(stander->transform()->position(), stood), 0.0f, 1e-4f);
    for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(glm::distance(models[k]->localPosition(), rest[k]), 0.0f, 1e-4f)
            << (k == 0 ? "walker" : "stander") << "'s model";
}

// A single shot's knock-back ends: every mob kind, pushed straight back while chasing, walks
// after its goal again at its data speed 1.5 s after the hit.
TEST(Fight, AKnockedBackMobChasesAgainWithinASecondAndAHalf) {
    const gametest::MobType kinds[] = {gametest::MobType::Treant, gametest::MobType::OneEyed,
                                       gametest::MobType::Spider, gametest::MobType::Hand,
                                       gametest::MobType::Orc,    gametest::MobType::WereRat};
    for (gametest::MobType kind : kinds) {
        RateRun r(60);
        const glm::vec3 hero = PlayerController::I->transform()->position();
        Mob* mob = SetOut(kind, hero + glm::vec3(0, 0, -30));
        SCOPED_TRACE(mob->gameObject()->name);
        engine::GameObject* goal = engine::GameObject::Create("Goal");
        goal->transform()->SetPosition(hero + glm::vec3(0, 0, 60));
        mob->movement()->ChasePlayer(goal->transform());
        r.run.Frames(10);
        engine::GameObject* shot = Shoot(AttackStyles::SingleShot, mob, {0, 0, 3});
        ASSERT_LT(r.run.RunUntil([&] { return !shot->activeSelf(); }, 60), 60) << "a hit";
        r.run.Frames(1);
        const float pushed = mob->rb->velocity().z;
        EXPECT_LT(pushed, -1.0f) << "knocked back (less its frozen upward part)";
        r.run.Frames(90);
        const float z = mob->transform()->position().z;
        r.run.Frames(30);
        const float speed = (mob->transform()->position().z - z) / 0.5f;
        EXPECT_NEAR(speed, mob->movement()->speed, 0.01f * mob->movement()->speed);
    }
}

TEST(Fight, EachLauncherAloneKillsAChasingTreantWithinTwentySeconds) {
    const AttackStyles styles[] = {AttackStyles::Fireball,        AttackStyles::SingleShot,
                                   AttackStyles::ChainLightning,  AttackStyles::GravityBall,
                                   AttackStyles::LightningStrike, AttackStyles::Nova};
    for (AttackStyles style : styles) {
        SCOPED_TRACE(LauncherUnlocks::Names({style}));
        LevelRun run(0, EmptyFirstLevel);
        StartStandingRun(run);
        PlayerController::I->isShieldActive = true;  // the treant's blows do not end the run
        OnlyLauncher(style);
        const glm::vec3 hero = PlayerController::I->transform()->position();
        Mob* treant = SetOut(gametest::MobType::Treant, hero + glm::vec3(0, 0, 7));
        const int frames = run.RunUntil([&] { return treant->isDead(); }, 60 * 20);
        std::printf("%s: %s after %.1f s, hp %.1f\n", LauncherUnlocks::Names({style}).c_str(),
                    treant->isDead() ? "dead" : "alive", frames / 60.0, treant->hp());
        EXPECT_TRUE(treant->isDead()) << "left at " << treant->hp() << " HP";
    }
}

}  // namespace
