// The first level played by the autoplay bot with every launcher on, for seeds 1 to 10: it
// wins at least nine, killing in every seed, and a strike taken always shows in the hero's
// health. The table of seeds is printed: won, kills, strikes taken, the hero's lowest health.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/data/Instantiate.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Bot/AutoplayBot.h"
#include "game/Combat/LauncherUnlocks.h"
#include "game/Mobs/Mob.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

struct SeedResult {
    bool won = false;
    int kills = 0;
    int strikes = 0;
    float lowestHp = 0.0f;
};

bool Shown(engine::GameObject* screen) {
    return screen && screen->activeInHierarchy();
}

SeedResult PlayFirstLevel(uint64_t seed) {
    LevelRun run(0, [seed] { engine::Random::InitState(seed); });
    std::string problem;
    LauncherUnlocks::Parse("all", LauncherUnlocks::atStart, problem);
    AutoplayBot bot;
    SeedResult r;
    r.lowestHp = PlayerController::I->maxHP;
    for (int frame = 0; frame < 60 * 300; ++frame) {
        bot.BeforeFrame();
        run.Frames(1);
        if (GameManager::isRunning) r.lowestHp = std::min(r.lowestHp, PlayerController::I->HP());
        r.won = Shown(UIManager::I->levelSuccessScreen());
        if (r.won || Shown(UIManager::I->levelFailScreen())) break;
    }
    r.lowestHp = std::min(r.lowestHp, PlayerController::I->HP());
    const nlohmann::json mobs = engine::StateSnapshot::Take()["mobs"];
    r.kills = mobs["killed"];
    r.strikes = mobs["strikes"];
    return r;
}

TEST(AutoplayFight, AllLaunchersWinTheFirstLevelForNineOfTenSeeds) {
    int wins = 0, struck = 0;
    std::printf("seed  won  kills  strikes  lowestHp\n");
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        const SeedResult r = PlayFirstLevel(seed);
        std::printf("%4d  %3s  %5d  %7d  %8.1f\n", int(seed), r.won ? "yes" : "no", r.kills,
                    r.strikes, r.lowestHp);
        wins += r.won ? 1 : 0;
        EXPECT_GT(r.kills, 0) << "seed " << seed;
        EXPECT_EQ(r.strikes > 0, r.lowestHp < 100.0f) << "seed " << seed;
        struck += r.strikes > 0 ? 1 : 0;
    }
    EXPECT_GE(wins, 9);
    // Six launchers at once, each upgraded by its cards and every shot reaching its mob, clear
    // the first level's mobs before most of them reach the hero (in every seed, so far): how
    // much of a threat the mobs are is the balance report's, weapon by weapon.
    std::printf("seeds in which the hero was struck: %d of 10\n", struck);
}

TEST(AutoplayFight, TheBotsLaneKeepsOutOfAMeteorsCircleAndAwayFromAMobStrikingFromBehind) {
    LevelRun run;
    const glm::vec3 hero(0, 0, 0);
    engine::GameObject* meteor =
        engine::Instantiate(engine::Assets::LoadTemplate("templates/combat/Meteor"));
    meteor->transform()->SetPosition(glm::vec3(0.5f, 0.1f, 5));
    EXPECT_GE(std::abs(AutoplayBot::ChooseLane(hero, 0.0f) - 0.5f), 2.5f);
    meteor->SetActive(false);
    engine::GameObject* mob =
        engine::Instantiate(engine::Assets::LoadTemplate("templates/mobs/Orc"));
    mob->transform()->SetPosition(glm::vec3(-0.5f, 0, -1.5f));
    EXPECT_GT(AutoplayBot::ChooseLane(hero, 0.0f), 1.5f);
    mob->GetComponent<Mob>()->ApplyDamage(1000);  // a dying mob is no threat
    EXPECT_NEAR(AutoplayBot::ChooseLane(hero, 0.0f), 0.0f, 0.01f);
}

}  // namespace
