// The attack pools: earliest-free hand-out, exhaustion, requests that take nothing, styles
// without objects, the 20 orbs and death effects; and effects that free themselves.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/Combat/ParticleLifeHandler.h"
#include "tests/game/Combat/CombatFixture.h"

namespace {

TEST(AttackPools, HandOutTheEarliestFreeCopyAndNothingWhenAllAreInUse) {
    CombatFixture f;
    engine::GameObject* first = f.pools->GetPooledAttackObject(AttackStyles::Fireball);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(f.pools->GetPooledAttackObject(AttackStyles::Fireball), first)
        << "asking takes nothing: only activation does";
    std::vector<engine::GameObject*> inFlight;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* go = f.pools->GetPooledAttackObject(AttackStyles::Fireball);
        ASSERT_NE(go, nullptr);
        go->SetActive(true);
        inFlight.push_back(go);
    }
    EXPECT_EQ(inFlight[0], first);
    EXPECT_EQ(f.pools->GetPooledAttackObject(AttackStyles::Fireball), nullptr)
        << "a fourth shot is lost";
    // The first and the third come back: the first is handed out again.
    inFlight[2]->SetActive(false);
    inFlight[0]->SetActive(false);
    EXPECT_EQ(f.pools->GetPooledAttackObject(AttackStyles::Fireball), first);
    // Styles without objects yield nothing.
    EXPECT_EQ(f.pools->GetPooledAttackObject(AttackStyles::Tornado), nullptr);
    EXPECT_EQ(f.pools->GetPooledAttackObject(AttackStyles::Nova), nullptr);
    EXPECT_EQ(f.pools->GetPooledParticleObject(AttackStyles::LightningStrike), nullptr);
    EXPECT_NE(f.pools->GetPooledParticleObject(AttackStyles::Fireball), nullptr);
    // Copies are children of the manager, made inactive.
    EXPECT_EQ(first->transform()->parent(), f.pools->transform());
}

TEST(AttackPools, TwentyOrbsAndDeathEffectsAndNoMore) {
    CombatFixture f;
    for (int i = 0; i < PlayerAttackPoolManager::kLootAndDeathPoolSize; ++i) {
        engine::GameObject* orb = f.pools->GetPooledLootObject();
        engine::GameObject* effect = f.pools->GetPooledDeathParticle();
        ASSERT_NE(orb, nullptr) << i;
        ASSERT_NE(effect, nullptr) << i;
        orb->SetActive(true);
        effect->SetActive(true);
    }
    EXPECT_EQ(f.pools->GetPooledLootObject(), nullptr);
    EXPECT_EQ(f.pools->GetPooledDeathParticle(), nullptr);
    // A kill now drops no orb: its experience is lost.
    f.mob->ApplyDamage(1000);
    ASSERT_TRUE(f.mob->isDead());
    f.Frame(200);
    EXPECT_EQ(f.xp->CurrentXP(), 0);
}

TEST(AttackPools, AnEffectFreesItselfAfterItsLifeAndAnOldScheduleDoesNotCutANewLifeShort) {
    CombatFixture f;
    engine::GameObject* effect = f.pools->GetPooledDeathParticle();
    ASSERT_NE(effect->GetComponent<ParticleLifeHandler>(), nullptr);
    const float lifeTime = 1.5f;  // the death effect's template value
    effect->SetActive(true);
    f.Frame(int(lifeTime * 60) - 3);
    EXPECT_TRUE(effect->activeSelf());
    f.Frame(6);
    EXPECT_FALSE(effect->activeSelf()) << "free again after its life";
    EXPECT_EQ(f.pools->GetPooledDeathParticle(), effect);

    // Switched off early by hand and enabled again: it gets its whole new life.
    effect->SetActive(true);
    f.Frame(30);
    effect->SetActive(false);
    effect->SetActive(true);
    f.Frame(int(lifeTime * 60) - 3);
    EXPECT_TRUE(effect->activeSelf());
    // The life counts game time: it stands still in a pause.
    engine::Time::SetTimeScale(0.0f);
    f.Frame(120);
    EXPECT_TRUE(effect->activeSelf());
    engine::Time::SetTimeScale(1.0f);
    f.Frame(6);
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
