// The mob core: the damage label's running total, hits after death, the kill's orb and
// effect, the two seconds of dying, a new life handed out while dying, and the level's end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/DataError.h"
#include "game/Abilities/LootObject.h"
#include "game/Combat/PlayerAttackPoolManager.h"
#include "tests/game/Mobs/MobFixture.h"

namespace {

// The attack pools with the shipped orb and death effect (and their 20 copies each).
PlayerAttackPoolManager* MakeAttackPools() {
    const nlohmann::json j = {{"name", "Pools"},
                              {"components",
                               {{{"type", "PlayerAttackPoolManager"},
                                 {"LootTemplate", "templates/combat/Orb"},
                                 {"deathParticleTemplate", "templates/combat/DeathEffect"}}}}};
    engine::GameObject* go =
        engine::Instantiate(gametest::TemplateFromJson(j, "templates/TestPools"));
    return go->GetComponent<PlayerAttackPoolManager>();
}

struct DeathCounter {
    std::vector<engine::GameObject*> dead;
    void OnDeath(engine::GameObject* go) { dead.push_back(go); }
    DeathCounter() { Mob::Death.Add(this, &DeathCounter::OnDeath); }
    ~DeathCounter() { Mob::Death.Remove(this, &DeathCounter::OnDeath); }
};

TEST(MobCore, TheLabelShowsTheWholeDamageOfTheLifeAndZeroOrBelowKills) {
    struct Case {
        std::vector<float> hits;
        const char* label;
        float hp;
        bool dead;
    };
    const Case cases[] = {
        {{30}, "30", 70, false},          {{30, 25}, "55", 45, false},
        {{30, 25, 50}, "105", -5, true},  // the killing hit may take health below zero
        {{0}, "0", 100, false},           // a zero hit shows the unchanged total again
        {{-20}, "-20", 120, false},       // no clamping: health rises above its maximum
        {{40, -10}, "30", 70, false},     {{100}, "100", 0, true},  // exactly zero kills
        {{12.5f}, "13", 87.5f, false},                              // halves away from zero
        {{-12.5f}, "-13", 112.5f, false},
    };
    MobFixture f;
    for (const Case& c : cases) {
        Mob* mob = f.MakeMob(MobTemplateJson());
        for (float h : c.hits) mob->ApplyDamage(h);
        EXPECT_EQ(mob->damageLabel()->text(), c.label) << c.label;
        EXPECT_FLOAT_EQ(mob->hp(), c.hp) << c.label;
        EXPECT_EQ(mob->isDead(), c.dead) << c.label;
    }
}

TEST(MobCore, TheLabelFadesInAtAHitAndOutOverThreeSeconds) {
    MobFixture f;
    f.mob->ApplyDamage(10);
    f.Frame(9);  // 0.15 s: both fades act; the quick one has finished
    const float shown = f.mob->damageLabel()->color().a;
    EXPECT_GT(shown, 0.9f);
    f.Frame(60);
    EXPECT_LT(f.mob->damageLabel()->color().a, shown);
    f.Frame(130);
    EXPECT_NEAR(f.mob->damageLabel()->color().a, 0.0f, 1e-3f);
}

TEST(MobCore, AHitDuringTheFadesMakesThemJumpToTheirEndsInOrderThenShowsAgain) {
    MobFixture f;
    f.mob->ApplyDamage(10);
    f.Frame(60);  // 1 s: half way out
    ASSERT_GT(f.mob->damageLabel()->color().a, 0.1f);
    f.mob->ApplyDamage(10);
    // The fade in ended at 1, then the fade out at 0; the new fades start from there.
    EXPECT_NEAR(f.mob->damageLabel()->color().a, 0.0f, 1e-3f);
    f.Frame(9);
    EXPECT_GT(f.mob->damageLabel()->color().a, 0.25f);
}

TEST(MobCore, HitsAfterTheKillingHitChangeNothing) {
    MobFixture f;
    DeathCounter deaths;
    f.mob->ApplyDamage(150);
    f.mob->ApplyDamage(30);  // same frame
    f.Frame(30);
    f.mob->ApplyDamage(-500);  // while dying
    EXPECT_EQ(deaths.dead, std::vector<engine::GameObject*>{f.mob->gameObject()});
    EXPECT_EQ(f.mob->deaths(), 1);
    EXPECT_FLOAT_EQ(f.mob->hp(), -50.0f);
    EXPECT_EQ(f.mob->damageLabel()->text(), "150");
    EXPECT_TRUE(f.mob->isDead());
}

TEST(MobCore, DeathStopsTheBodyAndMovementAndReturnsToThePoolTwoSecondsLater) {
    MobFixture f;
    f.mob->ApplyDamage(100);
    EXPECT_TRUE(f.mob->rb->isKinematic());
    EXPECT_FALSE(f.mob->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_FALSE(f.mv->enabled());
    EXPECT_EQ(f.anim->AnimState(), MobAnim::AnimStates::Die);
    f.Frame(118);  // 1.97 s
    EXPECT_TRUE(f.mob->gameObject()->activeSelf());
    f.Frame(4);
    EXPECT_FALSE(f.mob->gameObject()->activeSelf());
}

TEST(MobCore, AMobHandedOutWhileDyingStartsAFullLifeThatItsOldDeathDoesNotEnd) {
    MobFixture f;
    f.mob->ApplyDamage(100);
    f.Frame(60);
    f.mob->OnSpawn();
    EXPECT_FALSE(f.mob->isDead());
    EXPECT_FLOAT_EQ(f.mob->hp(), 100.0f);
    EXPECT_FALSE(f.mob->rb->isKinematic());
    EXPECT_TRUE(f.mob->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_TRUE(f.mv->enabled());
    EXPECT_EQ(f.anim->AnimState(), MobAnim::AnimStates::Idle);
    EXPECT_EQ(f.mob->handOutsInPlay(), 1);
    f.Frame(120);  // past the old death's two seconds
    EXPECT_TRUE(f.mob->gameObject()->activeSelf());
    // The new life dies and leaves as usual.
    f.mob->ApplyDamage(100);
    f.Frame(122);
    EXPECT_FALSE(f.mob->gameObject()->activeSelf());
    f.mob->OnSpawn();
    EXPECT_EQ(f.mob->handOutsInPlay(), 1);  // it was waiting in its pool this time
}

TEST(MobCore, TheLevelsEndSetsLivingAndDyingMobsIdleAndTheDyingStillLeave) {
    MobFixture f;
    // One waiting in its pool hears the news too (mobs subscribe for life) and ignores it.
    Mob* pooled = f.MakeMob(MobTemplateJson());
    pooled->GetComponent<MobAnim>()->SetAnimState(MobAnim::AnimStates::Walk);
    pooled->gameObject()->SetActive(false);
    Mob* walker = f.MakeMob(MobTemplateJson());
    walker->movement()->ChasePlayer(f.hero->transform());
    f.mob->ApplyDamage(100);
    f.Frame(30);
    GameManager::OnGameOver();
    EXPECT_EQ(f.anim->AnimState(), MobAnim::AnimStates::Idle);
    EXPECT_EQ(walker->GetComponent<MobAnim>()->AnimState(), MobAnim::AnimStates::Idle);
    EXPECT_EQ(pooled->GetComponent<MobAnim>()->AnimState(), MobAnim::AnimStates::Walk);
    f.Frame(92);
    EXPECT_FALSE(f.mob->gameObject()->activeSelf());
    EXPECT_TRUE(walker->gameObject()->activeSelf());
}

TEST(MobCore, AKillDropsAnOrbWithItsExperienceAtHeightTwoAndShowsTheDeathEffect) {
    MobFixture f;
    PlayerAttackPoolManager* pools = MakeAttackPools();
    MobFixture::Place(f.mob, glm::vec3(1.5f, 0, 12));
    f.Frame();
    f.mob->ApplyDamage(100);
    engine::GameObject* orb = pools->lootPool().front().Get();
    ASSERT_TRUE(orb->activeSelf());
    EXPECT_EQ(orb->transform()->position(), glm::vec3(1.5f, 2, 12));
    EXPECT_EQ(orb->GetComponent<LootObject>()->xpValue, 3);
    // The second death effect is now the first free one: the first is in use.
    EXPECT_NE(pools->GetPooledDeathParticle(), nullptr);
}

TEST(MobCore, WithEveryOrbLyingOnTheTrackAKillDropsNone) {
    MobFixture f;
    PlayerAttackPoolManager* pools = MakeAttackPools();
    for (int i = 0; i < PlayerAttackPoolManager::kLootAndDeathPoolSize; ++i) {
        Mob* m = f.MakeMob(MobTemplateJson());
        MobFixture::Place(m, glm::vec3(0, 0, 30.0f + 2.0f * float(i)));
        m->ApplyDamage(100);
    }
    ASSERT_EQ(pools->GetPooledLootObject(), nullptr);
    f.mob->ApplyDamage(100);  // dies as usual, without an orb
    EXPECT_TRUE(f.mob->isDead());
    int active = 0;
    for (const auto& o : pools->lootPool()) active += o->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, PlayerAttackPoolManager::kLootAndDeathPoolSize);
}

TEST(MobCore, ATemplateWithACooldownOfZeroOrLessFailsAtLoadWithItsPath) {
    for (float cooldown : {0.0f, -1.0f}) {
        try {
            gametest::TemplateFromJson(MobTemplateJson("OrcMob", cooldown), "templates/BadMob");
            ADD_FAILURE() << "loaded a Cooldown of " << cooldown;
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("/components/3/Cooldown"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
