// The balance report: the autoplay bot plays each shipped level definition for a number of
// seeds, headless at 60 frames a second, with the game's own cards and no launchers switched
// on by hand, and prints one line per run and one summary line per level:
//
//   balance-level level=1 runs=20 win_rate=0.95 mean_seconds=61.2 mean_kills=48.3
//                 mean_xp_level=5.1 mean_lowest_hp=38.0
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
};

bool Shown(engine::GameObject* screen) {
    return screen && screen->activeInHierarchy();
}

RunResult PlayLevel(int levelIndex, uint64_t seed, const std::filesystem::path& dataDir) {
    std::filesystem::remove_all(dataDir);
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
    int seeds = 20, first = 1, last = 6;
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

    for (int level = first; level <= last; ++level) {
        int wins = 0;
        double seconds = 0, kills = 0, xp = 0, lowest = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            const RunResult r = PlayLevel(level - 1, uint64_t(seed), dataDir);
            std::printf(
                "balance level=%d seed=%d won=%d seconds=%.1f kills=%d xp_level=%d "
                "lowest_hp=%.1f\n",
                level, seed, r.won ? 1 : 0, r.seconds, r.kills, r.xpLevel, r.lowestHp);
            std::fflush(stdout);
            wins += r.won ? 1 : 0;
            seconds += r.seconds;
            kills += r.kills;
            xp += r.xpLevel;
            lowest += r.lowestHp;
        }
        std::printf(
            "balance-level level=%d runs=%d win_rate=%.2f mean_seconds=%.1f mean_kills=%.1f "
            "mean_xp_level=%.1f mean_lowest_hp=%.1f\n",
            level, seeds, double(wins) / seeds, seconds / seeds, kills / seeds, xp / seeds,
            lowest / seeds);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(dataDir);
    return 0;
}
