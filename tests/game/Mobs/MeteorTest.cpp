// The one-eyed mob's meteor: where it comes down, its timeline, who it hurts at the landing,
// a strike without a free meteor, and a meteor that outlives its mob.
#include <gtest/gtest.h>

#include "engine/view/SpriteRenderer.h"
#include "game/Combat/MeteorAttack.h"
#include "game/Combat/PlayerAttackPoolManager.h"
#include "game/Mobs/OneEyedMob.h"
#include "tests/game/Mobs/MobFixture.h"

namespace {

// The attack pools holding `count` copies of the shipped meteor (damage 22).
PlayerAttackPoolManager* MakeMeteorPool(int count) {
    const nlohmann::json j = {{"name", "Pools"},
                              {"components",
                               {{{"type", "PlayerAttackPoolManager"},
                                 {"lsPools",
                                  {{{"attackStyle", "Meteor"},
                                    {"attackTemplate", "templates/combat/Meteor"},
                                    {"poolSize", count}}}}}}}};
    return engine::Instantiate(gametest::TemplateFromJson(j, "templates/TestPools"))
        ->GetComponent<PlayerAttackPoolManager>();
}

struct OneEyedFixture : MobFixture {
    OneEyedMob* eye = nullptr;
    PlayerAttackPoolManager* pools = nullptr;
    explicit OneEyedFixture(int meteors = 1) : MobFixture(MobTemplateJson("OneEyedMob")) {
        eye = static_cast<OneEyedMob*>(mob);
        pools = MakeMeteorPool(meteors);
    }
    // A strike at the hero's transform that reaches its strike moment now.
    void Strike() {
        eye->Attack(hero->transform());
        eye->AttackHandler();
    }
    engine::GameObject* meteor(int i = 0) const {
        return pools->attackObjects()[std::size_t(i)].second.Get();
    }
};

TEST(OneEyedMob, CallsTheMeteorDownFiveUnitsAheadOfTheHerosFacing) {
    OneEyedFixture f;
    f.PlaceHero(glm::vec3(2, 0, 10));  // facing +z
    f.Strike();
    ASSERT_TRUE(f.meteor()->activeSelf());
    const glm::vec3 at = f.meteor()->transform()->position();
    EXPECT_NEAR(at.x, 2.0f, 1e-5f);
    EXPECT_NEAR(at.y, 0.1f, 1e-5f);
    EXPECT_NEAR(at.z, 15.0f, 1e-5f);
    EXPECT_EQ(f.anim->AnimState(), MobAnim::AnimStates::Idle);
}

TEST(OneEyedMob, AStrikeWhileEveryMeteorIsFallingIsLost) {
    OneEyedFixture f;
    f.Strike();
    f.Frame(30);
    f.PlaceHero(glm::vec3(3, 0, 0));
    f.Strike();  // the only meteor is still marking its first circle
    EXPECT_NEAR(f.meteor()->transform()->position().x, 0.0f, 1e-5f);
}

TEST(Meteor, TheCircleFillsTheRockFallsAndTheMeteorIsFreeAfterFiveSeconds) {
    OneEyedFixture f;
    f.PlaceHero(glm::vec3(0, 0, -20));  // out of the blast
    f.Strike();
    auto* m = f.meteor()->GetComponent<MeteorAttack>();
    auto* circle = m->circleIndicator->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(circle->color.a, 0.0f);
    EXPECT_FALSE(m->core->activeSelf());
    f.Frame(60);
    EXPECT_GT(circle->color.a, 0.1f);
    EXPECT_LT(circle->color.a, 0.85f);
    f.Frame(75);  // 2.25 s: the rock is halfway down
    ASSERT_TRUE(m->core->activeSelf());
    EXPECT_NEAR(m->core->transform()->position().y, 5.0f, 0.5f);
    f.Frame(20);  // 2.58 s: landed
    EXPECT_FALSE(m->core->activeSelf());
    EXPECT_TRUE(m->impact->activeSelf());
    EXPECT_TRUE(m->circleIndicator->activeSelf());
    f.Frame(30);  // 3.08 s
    EXPECT_FALSE(m->circleIndicator->activeSelf());
    EXPECT_TRUE(m->decal->activeSelf());
    f.Frame(114);  // 4.98 s
    EXPECT_TRUE(f.meteor()->activeSelf());
    f.Frame(4);
    EXPECT_FALSE(f.meteor()->activeSelf());
    EXPECT_EQ(f.pools->GetPooledAttackObject(AttackStyles::Meteor), f.meteor());
    EXPECT_FLOAT_EQ(f.hero->HP(), 100.0f);
}

TEST(Meteor, HurtsOnlyAHeroWhoseColliderIsWithinOneAndAHalfOfTheCentreAtTheLanding) {
    // The hero's capsule has radius 0.5: its collider reaches the blast up to 2.0 away.
    struct Case {
        float offset;
        bool hurt;
    };
    for (const Case c : {Case{1.95f, true}, Case{2.05f, false}}) {
        OneEyedFixture f;
        f.PlaceHero(glm::vec3(0, 0, 0));
        f.Strike();  // comes down at (0, 0.1, 5)
        f.Frame(120);
        f.PlaceHero(glm::vec3(c.offset, 0, 5));
        f.Frame(20);  // 2.33 s: still falling
        EXPECT_FLOAT_EQ(f.hero->HP(), 100.0f);
        f.Frame(15);  // landed
        EXPECT_EQ(f.hero->HP(), c.hurt ? 78.0f : 100.0f) << c.offset;
        EXPECT_EQ(f.blood->isPlaying(), c.hurt) << c.offset;
    }
}

TEST(Meteor, AMeteorWhoseMobDiesStillLandsAndTheFallHangsWhileTimeStandsStill) {
    OneEyedFixture f;
    f.Strike();
    f.mob->ApplyDamage(1000);
    f.Frame(122);
    EXPECT_FALSE(f.mob->gameObject()->activeSelf());  // the mob is back in its pool
    engine::Time::SetTimeScale(0.0f);
    f.Frame(120);
    f.PlaceHero(glm::vec3(0, 0, 5));
    EXPECT_FLOAT_EQ(f.hero->HP(), 100.0f);
    engine::Time::SetTimeScale(1.0f);
    f.Frame(40);
    EXPECT_FLOAT_EQ(f.hero->HP(), 78.0f);
}

}  // namespace
