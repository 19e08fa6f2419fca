// The first level with every launcher switched on, played by the bot: the launchers kill mobs
// and the orbs they drop raise the hero's experience.
#include <gtest/gtest.h>

#include "game/Abilities/ExperienceSystem.h"
#include "game/Bot/AutoplayBot.h"
#include "game/Combat/LauncherUnlocks.h"
#include "game/Combat/PlayerAttack.h"
#include "game/Mobs/Mob.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

int kills = 0;
void CountKill(engine::GameObject*) {
    ++kills;
}

TEST(CombatRun, SwitchedOnLaunchersKillMobsAndTheirOrbsRaiseExperience) {
    LevelRun run;
    std::string problem;
    ASSERT_TRUE(LauncherUnlocks::Parse("all", LauncherUnlocks::atStart, problem));
    kills = 0;
    Mob::Death.Add(&CountKill);
    AutoplayBot bot;
    std::vector<PlayerAttack*> launchers;
    for (int i = 0; i < 60 * 30; ++i) {
        bot.BeforeFrame();
        run.Frames(1);
        if (i == 120) {
            LauncherUnlocks::FindLaunchers(launchers);
            ASSERT_EQ(launchers.size(), 6u);
            for (PlayerAttack* l : launchers)
                EXPECT_TRUE(l->isActiveAndEnabled()) << int(l->attackStyle);
        }
    }
    Mob::Death.Remove(&CountKill);
    EXPECT_GT(kills, 3);
    ASSERT_NE(ExperienceSystem::I, nullptr);
    EXPECT_GT(ExperienceSystem::I->CurrentXP(), 0);
    LauncherUnlocks::atStart.clear();
}

}  // namespace
