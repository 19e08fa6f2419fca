// Mobs in the level scene, headless: a mob set out in the hero's way wakes, walks up and
// strikes a hero that does not steer; a kill there drops an orb that the hero walks into and
// that raises its experience by the mob's value.
#include <gtest/gtest.h>

#include "game/Abilities/ExperienceSystem.h"
#include "game/Abilities/LootObject.h"
#include "game/Combat/PlayerAttackPoolManager.h"
#include "game/Mobs/Mob.h"
#include "game/Track/PoolManager.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

// A run started by a tap, with one mob of `type` set out `ahead` units before the hero.
Mob* StartWithMobAhead(LevelRun& run, gametest::MobType type, float ahead) {
    run.StartRun();
    auto* mob = static_cast<Mob*>(PoolManager::I->GetMob(type));
    const glm::vec3 hero = PlayerController::I->transform()->position();
    mob->transform()->SetPosition(glm::vec3(hero.x, 0, hero.z + ahead));
    return mob;
}

TEST(MobFight, AMobsStrikeHurtsAHeroThatDoesNotSteer) {
    LevelRun run;
    Mob* orc = StartWithMobAhead(run, gametest::MobType::Orc, 6.0f);
    const int frames = run.RunUntil([] { return PlayerController::I->HP() < 100.0f; }, 60 * 6);
    ASSERT_LT(PlayerController::I->HP(), 100.0f) << "no strike in " << frames << " frames";
    EXPECT_FLOAT_EQ(PlayerController::I->HP(), 100.0f - orc->Damage);
    EXPECT_EQ(orc->strikesLanded(), 1);
    EXPECT_TRUE(PlayerController::I->ps_blood->isPlaying());
}

TEST(MobFight, AKillDropsAnOrbThatTheHeroWalksIntoAndThatRaisesItsExperience) {
    LevelRun run;
    Mob* treant = StartWithMobAhead(run, gametest::MobType::Treant, 5.0f);
    run.Frames(2);
    const glm::vec3 at = treant->transform()->position();
    treant->ApplyDamage(treant->healthMax);
    engine::GameObject* orb = PlayerAttackPoolManager::I->lootPool().front().Get();
    ASSERT_TRUE(orb->activeSelf());
    EXPECT_EQ(orb->GetComponent<LootObject>()->xpValue, treant->XpValue());
    EXPECT_NEAR(orb->transform()->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(orb->transform()->position().z, at.z, 1e-4f);
    const int before = ExperienceSystem::I->CurrentXP();
    run.RunUntil([&] { return !orb->activeSelf(); }, 60 * 8);
    EXPECT_FALSE(orb->activeSelf()) << "collected";
    EXPECT_EQ(ExperienceSystem::I->CurrentXP(), before + treant->XpValue());
    EXPECT_FALSE(treant->gameObject()->activeSelf()) << "back in its pool";
}

}  // namespace
