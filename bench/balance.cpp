// The balance report: the autoplay bot plays each shipped level definition for a number of
// seeds, headless at 60 frames a second, with the game's own cards and no launchers switched
// on by hand, and prints one line per run and one summary line per level:
//
//   balance-level level=1 runs=20 win_rate=0.95 mean_seconds=61.2 mean_kills=48.3
//                 mean_xp_level=5.1 mean_lowest_hp=38.0
//
//   balance [--seeds N] [--levels FIRST-LAST] [--assets DIR] [--frame-time SECONDS]
//           [--first-weapon NAME]
//
// --frame-time plays at another display rate (1/120 for a 120 Hz screen; the physics keeps
// its 50 steps a second). --first-weapon makes the run's first card the active ability whose
// launcher fires NAME (an attack style: Fireball, SingleShot, ChainLightning, GravityBall,
// LightningStrike, Nova); the other weapons come back into the draw once it is taken.
//
// scripts/balance.sh runs it and draws the summary as a PNG plot.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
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
#include "game/Abilities/AbilitySystem.h"
#include "game/Abilities/ExperienceSystem.h"
#include "game/Bot/AutoplayBot.h"
#include "game/Combat/LauncherUnlocks.h"
#include "game/Combat/PlayerAttack.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelHandler.h"
#include "game/Player/PlayerController.h"
#include "game/UI/UIManager.h"

namespace {

constexpr double kMaxSeconds = 300;  // a level not ended after five minutes counts as lost

struct Options {
    double frameTime = 1.0 / 60;
    std::optional<AttackStyles> firstWeapon;
};

// Holds every weapon but `style` out of the draw until the run's first card is taken.
class FirstWeapon {
public:
    explicit FirstWeapon(AttackStyles style) {
        AbilitySystem* system = AbilitySystem::I;
        if (!system) return;
        auto& unselected = system->lsUnselectedActiveAbilities;
        for (auto it = unselected.begin(); it != unselected.end();) {
            const PlayerAttack* launcher =
                *it ? (*it)->gameObject()->GetComponentInChildren<PlayerAttack>(true) : nullptr;
            if (launcher && launcher->attackStyle == style) {
                ++it;
                continue;
            }
            _heldBack.push_back(*it);
            it = unselected.erase(it);
        }
    }
    // Puts the others back once the first card is taken.
    void AfterFrame() {
        AbilitySystem* system = AbilitySystem::I;
        if (_heldBack.empty() || !system || system->playerAbilityLevel == 0) return;
        for (const auto& a : _heldBack) system->lsUnselectedActiveAbilities.push_back(a);
        _heldBack.clear();
    }

private:
    std::vector<engine::Ref<AbilityBase>> _heldBack;
};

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

RunResult PlayLevel(int levelIndex, uint64_t seed, const std::filesystem::path& dataDir,
                    const Options& options) {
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
        std::optional<FirstWeapon> firstWeapon;
        if (options.firstWeapon) firstWeapon.emplace(*options.firstWeapon);
        r.lowestHp = PlayerController::I ? PlayerController::I->maxHP : 0.0f;
        const int maxFrames = int(kMaxSeconds / options.frameTime);
        int frame = 0;
        for (; frame < maxFrames; ++frame) {
            bot.BeforeFrame();
            rt.RunFrame(options.frameTime);
            if (firstWeapon) firstWeapon->AfterFrame();
            if (PlayerController::I && GameManager::isRunning)
                r.lowestHp = std::min(r.lowestHp, PlayerController::I->HP());
            if (!UIManager::I) break;
            r.won = Shown(UIManager::I->levelSuccessScreen());
            if (r.won || Shown(UIManager::I->levelFailScreen())) break;
        }
        if (PlayerController::I)
            r.lowestHp = std::min(r.lowestHp, std::max(0.0f, PlayerController::I->HP()));
        r.seconds = frame * options.frameTime;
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
    Options options;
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
        } else if (a == "--frame-time" && hasValue) {
            char* end = nullptr;
            options.frameTime = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(options.frameTime > 0.0 && options.frameTime <= 1.0)) {
                std::fprintf(stderr, "balance: --frame-time needs seconds above 0, at most 1\n");
                return 2;
            }
        } else if (a == "--first-weapon" && hasValue) {
            std::vector<AttackStyles> styles;
            std::string error;
            if (!LauncherUnlocks::Parse(argv[++i], styles, error) || styles.size() != 1) {
                std::fprintf(stderr,
                             "balance: --first-weapon needs one attack style, e.g. "
                             "Fireball\n");
                return 2;
            }
            options.firstWeapon = styles[0];
        } else {
            std::fprintf(stderr,
                         "usage: balance [--seeds N] [--levels FIRST-LAST] [--assets DIR] "
                         "[--frame-time SECONDS] [--first-weapon NAME]\n");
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
            const RunResult r = PlayLevel(level - 1, uint64_t(seed), dataDir, options);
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
