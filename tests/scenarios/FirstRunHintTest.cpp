// The first-run hint to dodge, on level 1 of a new save: a player who never steers sees the
// hint while the enemies close in, and it stays wanted (with the weapons' upgrades a run that
// only takes its cards can now get through level 1, so its end is printed, not checked); the
// bot, which steers away from them as the hint says, wins the level as before and the hint is
// done for good (kept in the saved settings), so a later level of the same save shows it no
// more.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Random.h"
#include "game/Bot/AutoplayBot.h"
#include "game/Core/GameSettings.h"
#include "game/Core/SaveLoadManager.h"
#include "game/UI/DodgeHint.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

TEST(FirstRunHint, ARunThatNeverSteersIsShownTheHintAndItStaysWanted) {
    LevelRun run;
    ASSERT_NE(DodgeHint::Current(), nullptr);
    EXPECT_TRUE(DodgeHint::Current()->wanted());
    run.StartRun();
    bool shownWhileRunning = false;
    // Cards are taken as they come (the first open one); the finger never drags.
    const int frames = run.RunUntil(
        [&] {
            shownWhileRunning = shownWhileRunning || DodgeHint::Current()->shownNow();
            if (UIManager::I->IsChoiceOpen())
                if (AbilityCardUI* card = UIManager::I->OpenCard(0)) card->CardButton->Press();
            return std::string(UIManager::ShownEndScreen()) != "none";
        },
        150 * 60);
    EXPECT_STRNE(UIManager::ShownEndScreen(), "none") << "the level ended within 150 s";
    std::printf("never steering: %s after %d frames\n", UIManager::ShownEndScreen(), frames);
    EXPECT_TRUE(shownWhileRunning);
    EXPECT_TRUE(DodgeHint::Current()->everShown());
    EXPECT_FALSE(DodgeHint::Current()->dodged());
    EXPECT_FALSE(GameSettings::dodgeHintDone());
}

TEST(FirstRunHint, TheBotDodgesAsTheHintSaysWinsLevelOneAndTheHintIsDoneForGood) {
    int wins = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelRun run(0, [seed] { engine::Random::InitState(seed); });
        AutoplayBot bot;
        bool dodged = false;
        for (int frames = 0; frames < 60 * 240 && SaveLoadManager::GetLevel() < 1 &&
                             std::string(UIManager::ShownEndScreen()) != "failure";
             ++frames) {
            bot.BeforeFrame();
            run.Frames(1);
            if (DodgeHint* hint = DodgeHint::Current()) dodged = dodged || hint->dodged();
        }
        wins += SaveLoadManager::GetLevel() == 1 ? 1 : 0;
        EXPECT_TRUE(dodged);
        EXPECT_TRUE(GameSettings::dodgeHintDone());
        if (SaveLoadManager::GetLevel() != 1) continue;
        // The next level of this save, still among the first ones, wants no hint.
        run.Frames(2);
        ASSERT_NE(DodgeHint::Current(), nullptr);
        EXPECT_FALSE(DodgeHint::Current()->wanted());
    }
    // As before the hint: the bot wins level 1 for six or seven seeds in ten (the balance
    // report); every run dodges.
    EXPECT_GE(wins, 3);
}

TEST(FirstRunHint, ASaveBeyondTheFirstLevelsGetsNoHint) {
    LevelRun run(2);
    ASSERT_NE(DodgeHint::Current(), nullptr);
    EXPECT_FALSE(DodgeHint::Current()->wanted());
}

}  // namespace
