// The upgrade-card choice: one second of play after a level-up, then the pause and the cards
// (one at the first level-up of a run, two at the second, three from the third on); a click
// or a key takes a card, dims the others and locks them; one real second later play resumes.
// The choice is skipped when there is nothing to offer, and dropped after the level's end.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Abilities/ExperienceSystem.h"
#include "game/UI/UIManager.h"
#include "tests/game/Abilities/AbilityFixture.h"

namespace {

nlohmann::json CardHud() {
    return {{"name", "Canvas"},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "Canvas"}, {"renderMode", "ScreenSpaceOverlay"}},
              {{"type", "CanvasScaler"},
               {"uiScaleMode", "ScaleWithScreenSize"},
               {"referenceResolution", {1080, 1920}}},
              {{"type", "ExperienceSystem"}, {"lsXPCapsPerLevel", {1, 2, 3, 4, 5}}},
              {{"type", "KeyboardControls"}},
              {{"type", "UIManager"},
               {"ParentAbilityCards", "AbilityCards"},
               {"txtXPLevel", "XPBar/Level#Text"},
               {"imgXPFill", "XPBar/Fill#Image"},
               {"arrAbilityCards",
                {"AbilityCards/Card0#AbilityCardUI", "AbilityCards/Card1#AbilityCardUI",
                 "AbilityCards/Card2#AbilityCardUI"}}}}},
            {"children",
             {{{"template", "templates/ui/XPBar"}}, {{"template", "templates/ui/AbilityCards"}}}}};
}

struct CardFixture : AbilityFixture {
    UIManager* ui = nullptr;
    ExperienceSystem* xp = nullptr;
    CardFixture() {
        engine::GameObject* hud =
            engine::Instantiate(gametest::TemplateFromJson(CardHud(), "templates/TestCardHud"));
        ui = hud->GetComponent<UIManager>();
        xp = hud->GetComponent<ExperienceSystem>();
        Frame();
    }
    // The slots whose card is shown, left to right.
    std::vector<int> Shown() const {
        std::vector<int> slots;
        for (size_t i = 0; i < ui->cards().size(); ++i) {
            AbilityCardUI* c = ui->cards()[i].Get();
            if (c->gameObject()->activeInHierarchy() &&
                c->canvasGroup->gameObject()->activeInHierarchy())
                slots.push_back(int(i));
        }
        return slots;
    }
    // A tap on a card through the pointer, as a player's finger.
    void Tap(AbilityCardUI* card) {
        engine::Canvas::UpdateLayouts();
        glm::vec3 c[4];
        card->CardButton->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        const glm::vec2 at((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
        engine::Input::system().InjectPointer(engine::PointerAction::Down, at);
        Frame();
        engine::Input::system().InjectPointer(engine::PointerAction::Up, at);
        Frame();
    }
    void LevelUpAndWaitForCards() {
        xp->EarnXP(1);
        Frame(30);
        EXPECT_TRUE(GameManager::isRunning) << "the game goes on for a second";
        Frame(32);
        EXPECT_FALSE(GameManager::isRunning);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    }
};

}  // namespace

TEST(CardChoice, ThreeLevelUpsDealOneTwoThreeCardsAndResumeOneRealSecondAfterTheClick) {
    CardFixture f;
    const std::vector<std::vector<int>> expected = {{2}, {1, 2}, {0, 1, 2}};
    for (int round = 0; round < 3; ++round) {
        f.LevelUpAndWaitForCards();
        EXPECT_EQ(f.ui->xpLevelText()->text(), "XP LEVEL " + std::to_string(round + 1));
        ASSERT_EQ(f.Shown(), expected[size_t(round)]) << "level-up " << round + 1;
        AbilityCardUI* card = f.ui->OpenCard(0);
        ASSERT_NE(card, nullptr);
        AbilityBase* ability = card->Ability.Get();
        const int levelBefore = ability->level;
        EXPECT_EQ(card->AbilityLevelText->text(), "LVL " + std::to_string(levelBefore));
        EXPECT_EQ(card->DescriptionText->text(), ability->GetDescription());
        EXPECT_EQ(card->CardTitleText->text(), ability->abilityName);
        f.Tap(card);
        EXPECT_EQ(ability->level, levelBefore + 1);
        for (const auto& other : f.ui->cards()) {
            EXPECT_FALSE(other->canvasGroup->interactable());
            EXPECT_FLOAT_EQ(other->canvasGroup->alpha(), other.Get() == card ? 1.0f : 0.5f);
        }
        f.Tap(card);  // locked: a second tap changes nothing
        EXPECT_EQ(ability->level, levelBefore + 1);
        f.Frame(56);  // with the two tap frames: under one real second since the click
        EXPECT_FALSE(GameManager::isRunning);
        f.Frame(3);
        EXPECT_TRUE(GameManager::isRunning);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(f.ui->cardLayer()->activeSelf());
    }
}

TEST(CardChoice, KeysTakeTheKthOpenCardAndNothingElse) {
    CardFixture f;
    f.LevelUpAndWaitForCards();                                        // one card, in slot 2
    engine::Input::system().InjectKey(engine::KeyCode::Alpha2, true);  // no second card
    f.Frame();
    engine::Input::system().InjectKey(engine::KeyCode::Alpha2, false);
    f.Frame();
    EXPECT_EQ(f.ui->chosenCard(), -1);
    AbilityBase* only = f.ui->OpenCard(0)->Ability.Get();
    engine::Input::system().InjectKey(engine::KeyCode::Alpha1, true);
    f.Frame();
    EXPECT_EQ(f.ui->chosenCard(), 2);
    EXPECT_EQ(only->level, 1);
}

TEST(CardChoice, NothingToOfferSkipsThePause) {
    CardFixture f;
    f.system->lsUnselectedActiveAbilities.clear();
    f.system->lsUnselectedPassiveAbilities.clear();
    f.xp->EarnXP(1);
    f.Frame(120);
    EXPECT_TRUE(GameManager::isRunning);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(f.ui->cardLayer()->activeSelf());
}

TEST(CardChoice, ALevelUpRunningIntoTheLevelsEndDealsNoCards) {
    CardFixture f;
    f.xp->EarnXP(1);
    f.Frame(20);
    GameManager::OnLevelSucceed();
    f.Frame(120);
    EXPECT_FALSE(GameManager::isRunning);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(f.ui->cardLayer()->activeSelf());
}
