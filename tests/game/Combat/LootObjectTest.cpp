// The experience orb: a kill drops one above the mob with the mob's experience; it bobs, and
// once the hero touches it, it recoils, homes in, grants the experience and returns to its
// pool, ready for a fresh life.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/Abilities/LootObject.h"
#include "tests/game/Combat/CombatFixture.h"

namespace {

TEST(LootObject, AKillsOrbFliesToTheHeroAndGrantsTheMobsExperience) {
    CombatFixture f;
    f.mob->ApplyDamage(1000);
    engine::GameObject* orbGo = f.pools->lootPool()[0].Get();
    ASSERT_TRUE(orbGo->activeSelf()) << "the first free orb";
    auto* orb = orbGo->GetComponent<LootObject>();
    EXPECT_EQ(orb->xpValue, f.mob->XpValue());
    const glm::vec3 at = orbGo->transform()->position();
    EXPECT_EQ(at, glm::vec3(CombatFixture::kArena.x, 2.0f, CombatFixture::kArena.z));
    f.Frame(20);  // a third of the way up its rise
    const float height = orb->meshTransform()->localPosition().y;
    EXPECT_GT(height, 0.0f);
    EXPECT_LT(height, LootObject::kRiseHeight);
    EXPECT_EQ(f.xp->CurrentXP(), 0) << "nothing before the hero comes";

    f.PlaceHero(glm::vec3(at.x, 0, at.z - 1.5f));
    f.Frame(3);
    ASSERT_TRUE(orb->pickedUp());
    EXPECT_EQ(orb->meshTransform()->localPosition().y, LootObject::kRiseHeight)
        << "touched while rising: the mesh jumps to the top and stays there";
    f.Frame(3);
    EXPECT_GT(glm::distance(orbGo->transform()->position(), f.hero->transform()->position()),
              glm::distance(at, f.hero->transform()->position()))
        << "first it recoils away from the hero";
    for (int i = 0; i < 180 && orbGo->activeSelf(); ++i) f.Frame();
    EXPECT_FALSE(orbGo->activeSelf()) << "back in its pool";
    EXPECT_EQ(f.xp->CurrentXP(), f.mob->XpValue());
    EXPECT_EQ(f.xp->GetCurrentLevel(), 1) << "past the first cap of 2";
    EXPECT_EQ(orb->meshTransform()->localPosition().y, LootObject::kRiseHeight);

    // Handed out again: not picked up, bobbing afresh.
    EXPECT_EQ(f.pools->GetPooledLootObject(), orbGo);
    f.PlaceHero(glm::vec3(0.0f));
    orbGo->SetActive(true);
    EXPECT_FALSE(orb->pickedUp());
    EXPECT_TRUE(engine::Tweens::IsTweening(orb->meshTransform()));
}

}  // namespace
