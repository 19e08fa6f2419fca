// Whole runs of the level scene, headless: ready, started by a tap, walked to the end and
// won; the next level after the success screen's button; a lost run replaying its level; a
// level of no steps; and the state snapshot's fields.
#include <gtest/gtest.h>

#include "engine/data/Instantiate.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Core/CameraController.h"
#include "game/Core/SaveLoadManager.h"
#include "game/Player/TouchManager.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

bool SuccessShown() {
    return UIManager::I && UIManager::I->levelSuccessScreen()->activeInHierarchy();
}
bool FailureShown() {
    return UIManager::I && UIManager::I->levelFailScreen()->activeInHierarchy();
}

// The first definition swapped, before the scene wakes, for a short one of two steps (two and
// three treants), so that the track's layout is the same whatever the shipped first level is.
void TwoStepFirstLevel() {
    // Passed as the afterPopulate hook, so it runs on every load of the scene, not only the first.
    // Only levels[0] is replaced; the later definitions stay as shipped, which the next-level test
    // relies on.
    for (const auto& o : engine::Runtime::Current().scene().objects())
        if (auto* lh = o->GetComponent<LevelHandler>())
            lh->levels[0] = gametest::MakeLevel(
                LevelPlatformHolder::Theme::Asia,
                {{{gametest::MobType::Treant, 2}}, {{gametest::MobType::Treant, 3}}});
}

// The hero walks to the end untouched: its shield is up, so the mobs' strikes do no harm.
void ShieldUp() {
    // Needs a loaded scene, as it goes through PlayerController::I. The flag belongs to the
    // current hero, so it is set again in each run that wants it.
    PlayerController::I->isShieldActive = true;
}

// Checks the state right after the load, before any frame has run.
TEST(LevelRun, TheSceneStartsReadyWithItsFirstSegments) {
    LevelRun run(0, TwoStepFirstLevel);
    EXPECT_TRUE(GameManager::canStart);
    EXPECT_FALSE(GameManager::isRunning);
    ASSERT_NE(PlatformSpawner::I, nullptr);
    // The count is also the index at which the end segment stands: segments are 16 units apart, so
    // two steps give 3 and an end at z = 48, and no steps give 0 and an end at z = 0.
    EXPECT_EQ(PlatformSpawner::I->createdPlatfromCount, 3);
    EXPECT_EQ(PlatformSpawner::I->levelStep, 2);
    EXPECT_EQ(UIManager::I->chapterText()->text(), "CHAPTER 0");
    EXPECT_EQ(PlayerController::I->AnimState(), PlayerController::AnimStates::Idle);
    EXPECT_EQ(LevelHandler::I->matPlayer->GetTexture("_BaseMap").path, "textures/hero_white");
    ASSERT_NE(LevelRun::Find("Canvas/StartControl"), nullptr);
    EXPECT_TRUE(LevelRun::Find("Canvas/StartControl")->activeInHierarchy());
    // Standing still until the tap.
    const glm::vec3 rig = CameraController::I->transform()->position();
    // Half a second of frames; the exact comparison below lets the rig make no movement at all.
    run.Frames(30);
    EXPECT_EQ(CameraController::I->transform()->position(), rig);
}

TEST(LevelRun, ATapStartsTheRunWhichIsWalkedToTheEndAndWon) {
    LevelRun run(0, TwoStepFirstLevel);
    run.StartRun();
    ShieldUp();
    EXPECT_TRUE(GameManager::isRunning);
    EXPECT_FALSE(LevelRun::Find("Canvas/StartControl")->activeInHierarchy());
    EXPECT_EQ(PlayerController::I->AnimState(), PlayerController::AnimStates::Walk);
    EXPECT_EQ(PlayerController::I->HP(), 100.0f);
    EXPECT_NE(TouchManager::I->activeTouch, nullptr);

    // At most 60 seconds of play. Kills can open a card choice on the way, and RunUntil alone
    // would leave it unanswered.
    const int frames = run.RunTakingCards(SuccessShown, 60 * 60);
    ASSERT_TRUE(SuccessShown()) << "no success after " << frames << " frames";
    EXPECT_FALSE(GameManager::isRunning);
    EXPECT_TRUE(PlatformSpawner::I->isEndCreated);
    EXPECT_EQ(PlatformSpawner::I->levelStep, 2);
    EXPECT_EQ(PlayerController::I->AnimState(), PlayerController::AnimStates::Idle);
    EXPECT_FALSE(UIManager::I->chapterText()->gameObject()->activeSelf());
    // The hero stands at the goal of the end segment (index 3, at z = 48; goal at z = 42).
    const glm::vec3 hero = PlayerController::I->transform()->position();
    // Allows z from 39.5 to 42.5, so the hero may stop a little short of the goal at 42 or just
    // past it.
    EXPECT_NEAR(hero.z, 41.0f, 1.5f);
    const glm::vec3 rig = CameraController::I->transform()->position();
    run.Frames(60);
    EXPECT_EQ(CameraController::I->transform()->position(), rig) << "the rig stops with the run";
    EXPECT_NEAR(glm::distance(PlayerController::I->transform()->position(), hero), 0.0f, 1e-3f);
}

// Winning alone does not raise the saved level: it still reads 0 with the success screen up, and
// becomes 1 through the button.
TEST(LevelRun, TheSuccessButtonRaisesTheCountByOneAndLoadsTheNextLevel) {
    LevelRun run(0, TwoStepFirstLevel);
    run.StartRun();
    ShieldUp();
    run.RunTakingCards(SuccessShown, 60 * 60);
    ASSERT_TRUE(SuccessShown());
    EXPECT_EQ(SaveLoadManager::GetLevel(), 0);
    run.Tap(LevelRun::Find("Canvas/LevelSuccess/Button"));
    EXPECT_EQ(SaveLoadManager::GetLevel(), 1);
    // One load from the fixture's constructor and one from the button. The reload is finished when
    // Tap returns, so no further frames are run before the checks.
    EXPECT_EQ(run.scenes->loads, 2);
    EXPECT_TRUE(GameManager::canStart) << "the new scene is prepared";
    EXPECT_FALSE(GameManager::isRunning);
    EXPECT_EQ(UIManager::I->chapterText()->text(), "CHAPTER 1");
    EXPECT_EQ(LevelHandler::I->crntLevelID, 1);
    // The hook has run again on this second load, but it swaps only levels[0], so level 1 is the
    // shipped definition with its own theme.
    EXPECT_EQ(LevelHandler::I->crntLevel->theme, LevelPlatformHolder::Theme::Forest);
    EXPECT_EQ(LevelHandler::I->matPlayer->GetTexture("_BaseMap").path, "textures/hero_blue");
    EXPECT_FALSE(SuccessShown());
}

TEST(LevelRun, ALostRunReplaysTheSameLevel) {
    LevelRun run(4);
    run.StartRun();
    run.Frames(120);
    const int level = LevelHandler::I->crntLevelID;
    // Two hits of 60 are more than a full 100 HP: the first leaves at most 40, the second ends the
    // run. The failure screen is up as soon as the call returns, with no frame in between.
    PlayerController::I->ReceiveDamage(60);
    PlayerController::I->ReceiveDamage(60);
    ASSERT_TRUE(FailureShown());
    EXPECT_FALSE(GameManager::isRunning);
    EXPECT_EQ(PlayerController::I->AnimState(), PlayerController::AnimStates::Die);
    run.Tap(LevelRun::Find("Canvas/LevelFail/Button"));
    EXPECT_EQ(SaveLoadManager::GetLevel(), 4);
    EXPECT_EQ(run.scenes->loads, 2);
    EXPECT_EQ(LevelHandler::I->crntLevelID, level);
    EXPECT_EQ(UIManager::I->chapterText()->text(), "CHAPTER 4");
    EXPECT_FALSE(FailureShown());
    EXPECT_TRUE(GameManager::canStart);
}

// The whole list is replaced here, not just its first entry, so the level without steps is the
// only definition there is.
TEST(LevelRun, ALevelOfNoStepsGoesFromTheStartStraightToTheEnd) {
    LevelRun run(0, [] {
        // The first definition is swapped for one without steps before the scene wakes.
        for (const auto& o : engine::Runtime::Current().scene().objects())
            if (auto* lh = o->GetComponent<LevelHandler>())
                lh->levels = {gametest::MakeLevel(LevelPlatformHolder::Theme::Desert, {})};
    });
    EXPECT_EQ(PlatformSpawner::I->createdPlatfromCount, 0);
    EXPECT_TRUE(PlatformSpawner::I->isEndCreated);
    ASSERT_NE(engine::GameObject::Find("DesertEnd"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("DesertEnd")->transform()->position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(engine::GameObject::Find("DesertMid"), nullptr) << "no middle segment is laid";
    run.StartRun();
    // RunUntil is enough here: without steps the definition lists no mobs, so no kills open a card
    // choice. The limit is 30 seconds.
    run.RunUntil(SuccessShown, 60 * 30);
    EXPECT_TRUE(SuccessShown());
}

TEST(LevelRun, AHealthPickUpOnTheHerosWayHealsIt) {
    LevelRun run;
    run.StartRun();
    PlayerController::I->ReceiveDamage(50);
    const glm::vec3 hero = PlayerController::I->transform()->position();
    // Placed at the hero's own x and 4 units ahead, so it is walked into without steering.
    engine::GameObject* pickUp = engine::Instantiate(
        engine::Assets::LoadTemplate("templates/HealthPickUp"), glm::vec3(hero.x, 1, hero.z + 4));
    // Collecting switches the object off and does not destroy it, so the pointer can still be read
    // afterwards.
    run.RunUntil([&] { return !pickUp->activeSelf(); }, 600);
    EXPECT_FALSE(pickUp->activeSelf()) << "collected";
    // 100 less 50 damage is 50, and the pick-up adds 30. A mob's strike on the way would change
    // the sum.
    EXPECT_EQ(PlayerController::I->HP(), 80.0f);
    EXPECT_EQ(PlayerController::I->txtDamage->text(), "30");
}

TEST(LevelRun, TheStateSnapshotCarriesTheGamesFields) {
    LevelRun run(0, TwoStepFirstLevel);
    nlohmann::json s = engine::StateSnapshot::Take();
    EXPECT_EQ(s["run"]["canStart"], true);
    EXPECT_EQ(s["run"]["isRunning"], false);
    EXPECT_TRUE(s["run"]["outcome"].is_null());
    EXPECT_EQ(s["levelId"], 0);
    EXPECT_EQ(s["level"]["index"], 0);
    EXPECT_EQ(s["level"]["theme"], "Asia");
    EXPECT_EQ(s["level"]["steps"], 2);
    EXPECT_EQ(s["hero"]["anim"], "Idle");
    EXPECT_EQ(s["hero"]["maxHP"], 100.0);
    EXPECT_EQ(s["hero"]["position"].size(), 3u);
    EXPECT_EQ(s["rig"]["position"][2], -28.0);
    const double cameraY = s["camera"]["position"][1], rigY = s["rig"]["position"][1];
    EXPECT_GT(cameraY, rigY + 1.0) << "the camera's own world position, above the rig";
    EXPECT_EQ(s["track"]["createdPlatfromCount"], 3);
    EXPECT_EQ(s["track"]["isEndCreated"], true) << "two steps: the end is laid at once";
    EXPECT_EQ(s["ui"]["screen"], "none");
    EXPECT_EQ(s["ui"]["chapter"], "CHAPTER 0");

    // StartRun is not used, as it would play through the card choice before returning. The
    // movement is measured over the tap's two frames and the 30 that follow.
    run.Tap(LevelRun::Find("Canvas/StartControl"));
    run.Frames(30);
    nlohmann::json moved = engine::StateSnapshot::Take();
    const double rigMoved = double(moved["rig"]["position"][2]) - double(s["rig"]["position"][2]);
    const double cameraMoved =
        double(moved["camera"]["position"][2]) - double(s["camera"]["position"][2]);
    EXPECT_GT(rigMoved, 0.5) << "the rig advances while the run runs";
    EXPECT_NEAR(cameraMoved, rigMoved, 1e-3) << "and carries the camera with it";
    // Far more than the hero's HP, to show that hp is reported as 0 and not as a negative number.
    // The snapshot is taken with no frame run in between, so the outcome, screen and animation
    // must change within the call itself.
    PlayerController::I->ReceiveDamage(500);
    s = engine::StateSnapshot::Take();
    EXPECT_EQ(s["run"]["outcome"], "failure");
    EXPECT_EQ(s["ui"]["screen"], "failure");
    EXPECT_EQ(s["hero"]["hp"], 0.0);
    EXPECT_EQ(s["hero"]["anim"], "Die");
}

}  // namespace
