// The whole loop on the level scene: the tap that starts the run opens the first card choice
// (one card: a first weapon), and experience level-ups open the next ones (two cards, then
// three). Each choice pauses one second after its level-up, a tap takes a card, the weapon it
// unlocks fires, its HUD slot fills, and play resumes one real second after the tap.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Abilities/AbilitySystem.h"
#include "game/Abilities/ExperienceSystem.h"
#include "game/Combat/PlayerAttack.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

int ShownCards() {
    return int(engine::StateSnapshot::Take()["cards"]["shown"].size());
}

// Waits for the choice to open, checking the second of play before the pause.
void ExpectPauseOneSecondAfter(LevelRun& run) {
    run.Frames(50);
    EXPECT_TRUE(GameManager::isRunning) << "play goes on for a second after the level-up";
    const int frames = run.RunUntil([] { return !GameManager::isRunning; }, 30);
    EXPECT_LT(frames, 30);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// Taps the first open card and checks the one real second before play resumes.
AbilityBase* TakeFirstCard(LevelRun& run) {
    AbilityCardUI* card = UIManager::I->OpenCard(0);
    EXPECT_NE(card, nullptr);
    if (!card) return nullptr;
    AbilityBase* ability = card->Ability.Get();
    run.Tap(card->CardButton->gameObject());  // the click lands on the second tap frame
    run.Frames(57);
    EXPECT_FALSE(GameManager::isRunning) << "still the real second after the click";
    run.Frames(4);
    EXPECT_TRUE(GameManager::isRunning);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    return ability;
}

}  // namespace

TEST(CardLoop, TheStartAndTwoLevelUpsDealOneTwoThreeCardsAndEachChoiceTakesHold) {
    LevelRun run;
    run.Frames(2);
    run.Tap(LevelRun::Find("Canvas/StartControl"));
    ASSERT_TRUE(GameManager::isRunning);

    ExpectPauseOneSecondAfter(run);
    EXPECT_EQ(ShownCards(), 1);
    AbilityBase* weapon = TakeFirstCard(run);
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(weapon->isAnActiveAbility) << "the first choice offers weapons only";
    EXPECT_EQ(weapon->level, 1);
    EXPECT_EQ(AbilitySystem::I->SlotOf(weapon), 0);
    auto* launcher = weapon->gameObject()->GetComponentInChildren<PlayerAttack>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->isActiveAndEnabled()) << "the unlocked weapon fires";

    for (int shown : {2, 3}) {
        const std::vector<int>& caps = ExperienceSystem::I->caps();
        const int level = ExperienceSystem::I->GetCurrentLevel();
        ExperienceSystem::I->EarnXP(caps[size_t(level)] - ExperienceSystem::I->CurrentXP());
        EXPECT_EQ(UIManager::I->xpLevelText()->text(), "XP LEVEL " + std::to_string(level + 1));
        ExpectPauseOneSecondAfter(run);
        EXPECT_EQ(ShownCards(), shown);
        EXPECT_NE(TakeFirstCard(run), nullptr);
    }
    EXPECT_EQ(AbilitySystem::I->playerAbilityLevel, 3);
}
