// What keeps a crowded fight readable, in the level scene: a hurt mob shows its health bar
// and flashes, and a new life starts without them; at most four damage labels show at once,
// and no two of them cover each other on screen; a hurt hero gets a red edge flash and a shake of
// the drawn view only (none with "reduce motion"), while the camera the bot aims through stays put.
#include <gtest/gtest.h>

#include <set>

#include "engine/view/Camera.h"
#include "game/Core/GameSettings.h"
#include "game/Mobs/DamageNumbers.h"
#include "game/Mobs/HitFlash.h"
#include "game/Mobs/Mob.h"
#include "game/Track/PoolManager.h"
#include "game/UI/HurtFeedback.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

Mob* MobAhead(gametest::MobType type, float x, float ahead) {
    auto* mob = static_cast<Mob*>(PoolManager::I->GetMob(type));
    const glm::vec3 hero = PlayerController::I->transform()->position();
    mob->transform()->SetPosition(glm::vec3(hero.x + x, 0, hero.z + ahead));
    return mob;
}

TEST(CrowdReadability, AHurtMobShowsItsHealthAndFlashesAndANewLifeStartsWithout) {
    LevelRun run;
    run.StartRun();
    for (gametest::MobType type :
         {gametest::MobType::Spider, gametest::MobType::Orc, gametest::MobType::Treant}) {
        Mob* mob = MobAhead(type, 0, 30);
        run.Frames(1);
        EXPECT_FALSE(mob->healthBarShown());
        mob->ApplyDamage(mob->healthMax * 0.25f);
        EXPECT_TRUE(mob->healthBarShown());
        EXPECT_NEAR(mob->healthBarFill(), 0.75f, 1e-4f);
        auto* flash = mob->GetComponent<HitFlash>();
        ASSERT_NE(flash, nullptr);
        EXPECT_TRUE(flash->flashing());
        run.Frames(12);
        EXPECT_FALSE(flash->flashing());
        mob->ApplyDamage(mob->healthMax);  // dies: the bar goes
        EXPECT_FALSE(mob->healthBarShown());
        mob->OnSpawn();
        EXPECT_FALSE(mob->healthBarShown());
        mob->OnDeactivate();
    }
}

TEST(CrowdReadability, AtMostFourDamageLabelsShowAtOnceAndNoTwoCoverEachOtherOnScreen) {
    LevelRun run;
    run.StartRun();
    // A file of spiders down the track, near to far, nearly in line: at rest the labels of the
    // far ones sit just above the near ones' on screen, "43" over "3".
    std::vector<Mob*> crowd;
    for (int i = 0; i < 7; ++i)
        crowd.push_back(MobAhead(gametest::MobType::Spider, (i % 2) * 0.3f, 9.0f + 1.2f * i));
    run.Frames(1);
    const float shares[] = {0.02f, 0.4f, 0.1f, 0.6f, 0.05f, 0.3f, 0.5f};
    for (size_t i = 0; i < crowd.size(); ++i)
        crowd[i]->ApplyDamage(crowd[i]->healthMax * shares[i]);
    run.Frames(1);
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    std::vector<engine::Rect> rects;
    int lifted = 0;
    for (Mob* m : crowd) {
        engine::Text* label = m->damageLabel();
        if (label->EffectiveColor().a <= 0.0f) continue;
        engine::Rect r;
        ASSERT_TRUE(DamageNumbers::ScreenRect(label, *cam, r));
        EXPECT_GT(r.width, 0.0f);
        rects.push_back(r);
        const float restY = m->transform()->position().y + 1.65f;  // the template's height
        if (label->transform()->parent()->position().y > restY + 0.01f) ++lifted;
    }
    EXPECT_EQ(rects.size(), size_t(DamageNumbers::kMaxShown));
    EXPECT_GT(lifted, 0) << "the fixture never made two labels meet";
    for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b) {
            const engine::Rect& p = rects[a];
            const engine::Rect& q = rects[b];
            EXPECT_FALSE(p.xMin() < q.xMax() && q.xMin() < p.xMax() && p.yMin() < q.yMax() &&
                         q.yMin() < p.yMax())
                << "labels " << a << " and " << b << " overlap at (" << p.x << ", " << p.y
                << ") and (" << q.x << ", " << q.y << ")";
        }
    // The labels of the last hits are the ones shown.
    for (size_t i = crowd.size() - DamageNumbers::kMaxShown; i < crowd.size(); ++i)
        EXPECT_GT(crowd[i]->damageLabel()->EffectiveColor().a, 0.0f);
}

TEST(CrowdReadability, AHurtHeroFlashesTheEdgeAndShakesTheDrawnViewUnlessMotionIsReduced) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduce motion" : "motion");
        LevelRun run;
        GameSettings::SetReduceMotion(reduced);
        run.StartRun();
        engine::Camera* cam = engine::Camera::main();
        auto* feedback = UIManager::I->GetComponent<HurtFeedback>();
        ASSERT_NE(feedback, nullptr);
        ASSERT_NE(feedback->edgeFlash.Get(), nullptr);
        const glm::vec3 camAt = cam->transform()->localPosition();
        PlayerController::I->ReceiveDamage(5.0f);
        run.Frames(3);
        EXPECT_GT(feedback->edgeFlash->color().a, 0.1f);
        EXPECT_EQ(glm::length(cam->drawOffset) > 0.0f, !reduced);
        EXPECT_EQ(cam->transform()->localPosition(), camAt);
        run.Frames(60);
        EXPECT_FALSE(feedback->edgeFlash->enabled());
        EXPECT_EQ(cam->drawOffset, glm::vec3(0.0f));
    }
}

}  // namespace
