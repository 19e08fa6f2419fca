// The balance report: the autoplay bot plays the levels for a number of seeds, headless at 60
// frames a second, with the game's own cards and no launchers switched on by hand, and prints
// one line per run and one summary line per level. Level N is played as the N-th level of a
// campaign (N - 1 levels completed), so levels 7-12 are the second pass through the six
// definitions, with the chapters' rise. Each seed plays its levels in order as one player: the
// coins of every run are kept, and the bot spends them in the start screen's shop before each
// level (the cheapest step it can pay, see AutoplayBot::TapShop), so later levels are played
// with the upgrades bought earlier.
//
//   balance-level level=1 runs=20 win_rate=0.95 mean_seconds=61.2 mean_kills=48.3
//                 mean_xp_level=5.1 mean_lowest_hp=38.0 boss_kill_rate=0.95
//                 won_with_no_kill=0 mean_coins=40.1 mean_upgrade_steps=0.0
//
//   balance [--seeds N] [--levels FIRST-LAST] [--assets DIR]
//
// scripts/balance.sh runs it and draws the summary as a PNG plot.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Abilities/ExperienceSystem.h"
#include "game/Bot/AutoplayBot.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelHandler.h"
#include "game/Core/Upgrades.h"
#include "game/Player/PlayerController.h"
#include "game/UI/UIManager.h"

namespace {

constexpr double kFrameTime = 1.0 / 60;
constexpr int kMaxFrames = 60 * 300;  // a level not ended after five minutes counts as lost

struct RunResult {
    bool won = false;
    double seconds = 0;
    int kills = 0;
    int xpLevel = 0;
    float lowestHp = 0;
    bool bossKilled = false;
    int coins = 0;         // in the purse after the run
    int upgradeSteps = 0;  // bought before or during it, all upgrades together
};

struct LevelTotals {
    int wins = 0, bossKills = 0, wonWithNoKill = 0;
    double seconds = 0, kills = 0, xp = 0, lowest = 0, coins = 0, steps = 0;
};

bool Shown(engine::GameObject* screen) {
    return screen && screen->activeInHierarchy();
}

// Plays level `levelIndex` + 1 with the preferences (coins, upgrades) already in `dataDir`.
RunResult PlayLevel(int levelIndex, uint64_t seed, const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    engine::DataDirectory::Set(dataDir);
    engine::Preferences::Open(dataDir);
    GameManager::canStart = false;
    GameManager::isRunning = false;
    engine::Time::SetTimeScale(1.0f);
    LevelHandler::levelOverride = levelIndex;

    RunResult r;
    {
        engine::Runtime rt;
        engine::Random::InitState(seed);
        rt.SetSceneSource(std::make_unique<engine::JsonSceneSource>());
        rt.LoadSceneNow("Level1");
        AutoplayBot bot;
        r.lowestHp = PlayerController::I ? PlayerController::I->maxHP : 0.0f;
        int frame = 0;
        for (; frame < kMaxFrames; ++frame) {
            bot.BeforeFrame();
            rt.RunFrame(kFrameTime);
            if (PlayerController::I && GameManager::isRunning)
                r.lowestHp = std::min(r.lowestHp, PlayerController::I->HP());
            if (!UIManager::I) break;
            r.won = Shown(UIManager::I->levelSuccessScreen());
            if (r.won || Shown(UIManager::I->levelFailScreen())) break;
        }
        if (PlayerController::I)
            r.lowestHp = std::min(r.lowestHp, std::max(0.0f, PlayerController::I->HP()));
        r.seconds = frame * kFrameTime;
        const nlohmann::json state = engine::StateSnapshot::Take();
        if (state.contains("mobs") && state["mobs"].is_object())
            r.kills = state["mobs"].value("killed", 0);
        if (ExperienceSystem::I) r.xpLevel = ExperienceSystem::I->GetCurrentLevel();
        if (state.contains("boss") && state["boss"].is_object())
            r.bossKilled = state["boss"].value("dead", false);
        r.coins = Upgrades::Coins();
        for (UpgradeShop::Kind kind :
             {UpgradeShop::Kind::Health, UpgradeShop::Kind::Damage, UpgradeShop::Kind::Experience})
            r.upgradeSteps += Upgrades::Step(kind);
    }
    engine::Preferences::Close();
    return r;
}

bool ParseRange(const std::string& s, int& first, int& last) {
    const size_t dash = s.find('-');
    try {
        first = std::stoi(s.substr(0, dash));
        last = dash == std::string::npos ? first : std::stoi(s.substr(dash + 1));
    } catch (...) {
        return false;
    }
    return first >= 1 && last >= first;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 20, first = 1, last = 12;
    std::string assets =
        std::getenv("STORMLANE_ASSETS") ? std::getenv("STORMLANE_ASSETS") : "assets";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--seeds" && hasValue) {
            seeds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--levels" && hasValue) {
            if (!ParseRange(argv[++i], first, last)) {
                std::fprintf(stderr, "balance: --levels needs FIRST-LAST, e.g. 1-6\n");
                return 2;
            }
        } else if (a == "--assets" && hasValue) {
            assets = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: balance [--seeds N] [--levels FIRST-LAST] [--assets DIR]\n");
            return 2;
        }
    }
    engine::Assets::SetRoot(assets);
    engine::Log::SetQuiet(true);
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                          ("stormlane-balance-" + std::to_string(::getpid()));

    std::vector<LevelTotals> totals(size_t(last - first + 1));
    for (int seed = 1; seed <= seeds; ++seed) {
        std::filesystem::remove_all(dataDir);  // a new player: no coins, no upgrades
        for (int level = first; level <= last; ++level) {
            const RunResult r = PlayLevel(level - 1, uint64_t(seed), dataDir);
            std::printf(
                "balance level=%d seed=%d won=%d seconds=%.1f kills=%d xp_level=%d "
                "lowest_hp=%.1f boss_killed=%d coins=%d upgrade_steps=%d\n",
                level, seed, r.won ? 1 : 0, r.seconds, r.kills, r.xpLevel, r.lowestHp,
                r.bossKilled ? 1 : 0, r.coins, r.upgradeSteps);
            std::fflush(stdout);
            LevelTotals& t = totals[size_t(level - first)];
            t.wins += r.won ? 1 : 0;
            t.bossKills += r.bossKilled ? 1 : 0;
            t.wonWithNoKill += r.won && r.kills == 0 ? 1 : 0;
            t.seconds += r.seconds;
            t.kills += r.kills;
            t.xp += r.xpLevel;
            t.lowest += r.lowestHp;
            t.coins += r.coins;
            t.steps += r.upgradeSteps;
        }
    }
    for (int level = first; level <= last; ++level) {
        const LevelTotals& t = totals[size_t(level - first)];
        std::printf(
            "balance-level level=%d runs=%d win_rate=%.2f mean_seconds=%.1f mean_kills=%.1f "
            "mean_xp_level=%.1f mean_lowest_hp=%.1f boss_kill_rate=%.2f won_with_no_kill=%d "
            "mean_coins=%.1f mean_upgrade_steps=%.1f\n",
            level, seeds, double(t.wins) / seeds, t.seconds / seeds, t.kills / seeds, t.xp / seeds,
            t.lowest / seeds, double(t.bossKills) / seeds, t.wonWithNoKill, t.coins / seeds,
            t.steps / seeds);
    }
    std::fflush(stdout);
    std::filesystem::remove_all(dataDir);
    return 0;
}
