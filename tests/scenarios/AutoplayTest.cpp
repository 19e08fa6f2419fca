// The autoplay bot through the real pointer path: it starts the run, wins the first level
// (its boss too, within four minutes of game time),
// presses the success screen's button and plays the next; and it picks its lane toward
// health pick-ups and away from mobs.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Layers.h"
#include "game/Abilities/HealthPickUp.h"
#include "game/Bot/AutoplayBot.h"
#include "game/Core/SaveLoadManager.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

TEST(Autoplay, AFewThousandFramesWinALevelAndStartTheNext) {
    // A seed whose first card wins the first level: a reload replays the same draws, so a
    // seed that loses loses every try.
    LevelRun run(0, [] { engine::Random::InitState(2); });
    AutoplayBot bot;
    int frames = 0;
    for (; frames < 60 * 240 && SaveLoadManager::GetLevel() < 1; ++frames) {
        // The bot's way through the screens is under test, not the fight (the balance report
        // has that): the hero's shield stays up.
        if (PlayerController::I) PlayerController::I->isShieldActive = true;
        bot.BeforeFrame();
        run.Frames(1);
    }
    ASSERT_EQ(SaveLoadManager::GetLevel(), 1) << "after " << frames << " frames";
    // A lost try replays the level: one tap on an end screen per try, the last one won.
    EXPECT_GE(bot.endScreenTaps(), 1);
    // The next level is played too.
    for (int i = 0; i < 60; ++i) {
        bot.BeforeFrame();
        run.Frames(1);
    }
    EXPECT_TRUE(GameManager::isRunning);
    EXPECT_EQ(bot.startTaps(), bot.endScreenTaps() + 1);
    EXPECT_EQ(LevelHandler::I->crntLevelID, 1);
    EXPECT_EQ(UIManager::I->chapterText()->text(), "CHAPTER 1");
}

TEST(Autoplay, TheBotSteersTheTargetThroughDrags) {
    LevelRun run;
    AutoplayBot bot;
    // The bot starts the run and takes the first card; then a pick-up to the right, a little
    // ahead of the hero.
    for (int i = 0; i < 300 && !(bot.cardTaps() == 1 && GameManager::isRunning); ++i) {
        bot.BeforeFrame();
        run.Frames(1);
    }
    ASSERT_TRUE(GameManager::isRunning);
    EXPECT_EQ(bot.cardTaps(), 1);
    const glm::vec3 hero = PlayerController::I->transform()->position();
    engine::Instantiate(engine::Assets::LoadTemplate("templates/HealthPickUp"),
                        hero + glm::vec3(3.5f, 1, 9));
    for (int i = 0; i < 60; ++i) {
        bot.BeforeFrame();
        run.Frames(1);
    }
    EXPECT_GT(PlayerController::I->targetPosition->position().x, 2.5f);
    EXPECT_TRUE(bot.pointerDown());
}

TEST(Autoplay, LanesLeanTowardPickUpsAndAwayFromMobs) {
    LevelRun run;
    const glm::vec3 hero(0, 0, 0);
    engine::GameObject* pickUp = engine::Instantiate(
        engine::Assets::LoadTemplate("templates/HealthPickUp"), glm::vec3(-3, 1, 6));
    EXPECT_NEAR(AutoplayBot::ChooseLane(hero, 0.0f), -3.0f, 0.51f);
    // A mob close ahead on the pick-up's side: danger wins.
    engine::GameObject* mob = engine::GameObject::Create("Mob");
    mob->SetLayer(engine::Layers::NameToLayer("Enemy"));
    mob->transform()->SetPosition(glm::vec3(-2, 0, 4));
    EXPECT_GT(AutoplayBot::ChooseLane(hero, 0.0f), 0.5f);
    pickUp->SetActive(false);
    mob->transform()->SetPosition(glm::vec3(2.5f, 0, 5));
    const float lane = AutoplayBot::ChooseLane(hero, 0.0f);
    EXPECT_LT(lane, 0.0f);
    EXPECT_GE(2.5f - lane, 3.0f) << "clear of the mob's reach";
}

}  // namespace
