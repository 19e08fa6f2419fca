// The pause opened during a card choice: the card layer hides while the panel is open (its
// cards neither show through the buttons nor take a click), the choice stays open, and the
// cards come back on Resume. Quit asks once before it quits.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/UI/PauseMenu.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

TEST(PauseOverCards, ThePauseHidesTheCardLayerAndResumeBringsItBack) {
    LevelRun run;
    run.Tap(LevelRun::Find("Canvas/StartControl"));
    run.RunUntil([] { return UIManager::I->IsChoiceOpen(); }, 90);
    ASSERT_TRUE(UIManager::I->IsChoiceOpen());
    ASSERT_NE(UIManager::I->OpenCard(0), nullptr);
    PauseMenu::I->Pause();
    run.Frames(1);
    EXPECT_FALSE(UIManager::I->cardLayer()->activeSelf());
    EXPECT_TRUE(UIManager::I->IsChoiceOpen());
    EXPECT_EQ(UIManager::I->OpenCard(0), nullptr);
    PauseMenu::I->Resume();
    run.Frames(1);
    EXPECT_TRUE(UIManager::I->cardLayer()->activeSelf());
    ASSERT_NE(UIManager::I->OpenCard(0), nullptr);
    // The choice goes on as before.
    run.Tap(UIManager::I->OpenCard(0)->CardButton->gameObject());
    run.RunUntil([] { return GameManager::isRunning; }, 90);
    EXPECT_TRUE(GameManager::isRunning);
    EXPECT_FALSE(UIManager::I->cardLayer()->activeSelf());
}

TEST(PauseOverCards, QuitAsksOnceAndAnotherButtonDropsTheQuestion) {
    LevelRun run;
    run.StartRun();
    PauseMenu::I->Pause();
    engine::Text* quit =
        LevelRun::Find("Canvas/PausePanel/Quit/Label")->GetComponent<engine::Text>();
    PauseMenu::I->Run(MenuButton::Action::Quit);
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_TRUE(PauseMenu::I->quitAsked());
    EXPECT_EQ(quit->text(), PauseMenu::kQuitQuestion);
    PauseMenu::I->Run(MenuButton::Action::Settings);
    PauseMenu::I->Run(MenuButton::Action::Back);
    EXPECT_FALSE(PauseMenu::I->quitAsked());
    EXPECT_EQ(quit->text(), "QUIT");
    PauseMenu::I->Run(MenuButton::Action::Quit);
    PauseMenu::I->Run(MenuButton::Action::Quit);
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
