// The balance report: the autoplay bot plays each shipped level definition for a number of
// seeds, headless at 60 frames a second, with the game's own cards and no launchers switched
// on by hand, and prints one line per run and one summary line per level:
//
//   balance-level level=1 runs=20 win_rate=0.95 mean_seconds=61.2 mean_kills=48.3
//                 mean_xp_level=5.1 mean_lowest_hp=38.0 kill_share=0.62 zero_kill_runs=0
//                 median_cards=9 mean_cards=9.4 mean_top_step=5.2 last_step_share=0.25
//                 evolution_share=0.10 weapon=any mode=any
//
// A run's line also names its first weapon, the highest step any weapon reached, whether one
// reached its last step (its MaxLevel), and the evolutions taken; kill_share is the kills'
// share of the level's mobs.
//
//   balance [--seeds N] [--levels FIRST-LAST] [--assets DIR] [--frame-time SECONDS]
//           [--first-weapon NAME | --alone NAME]
//
// --frame-time plays at another display rate (1/120 for a 120 Hz screen; the physics keeps
// its 50 steps a second). --first-weapon makes the run's first card the active ability whose
// launcher fires NAME (an attack style: Fireball, SingleShot, ChainLightning, GravityBall,
// LightningStrike, Nova); the other weapons come back into the draw once it is taken.
// --alone leaves that ability the only weapon in the draw for the whole run. The summary then
// says weapon=NAME mode=first or mode=alone.
//
// Level N is played as the N-th level of a campaign (N - 1 levels completed), so levels 7-12
// are the second pass through the six definitions, with the chapters' rise. Each seed is one
// player through the levels it plays: its coins are kept from level to level, and the bot
// spends them in the start screen's shop before each level (the cheapest step it can pay, see
// AutoplayBot::TapShop). A run's line and the summary also say whether the boss was killed
// (boss_kill_rate), wins with no kill, the coins after the run and the upgrade steps bought.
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
#include "game/Core/Upgrades.h"
#include "game/Player/PlayerController.h"
#include "game/UI/UIManager.h"

namespace {

constexpr double kMaxSeconds = 300;  // a level not ended after five minutes counts as lost

struct Options {
    double frameTime = 1.0 / 60;
    std::optional<AttackStyles> firstWeapon;
    bool alone = false;      // the first weapon stays the only one in the draw
    std::string weaponName;  // as the option named it
};

// Holds every weapon but `style` out of the draw until the run's first card is taken, or
// for the whole run when it plays alone.
class FirstWeapon {
public:
    FirstWeapon(AttackStyles style, bool alone) : _alone(alone) {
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
    // Puts the others back once the first card is taken (never when alone).
    void AfterFrame() {
        AbilitySystem* system = AbilitySystem::I;
        if (_alone || _heldBack.empty() || !system || system->playerAbilityLevel == 0) return;
        for (const auto& a : _heldBack) system->lsUnselectedActiveAbilities.push_back(a);
        _heldBack.clear();
    }

private:
    bool _alone;
    std::vector<engine::Ref<AbilityBase>> _heldBack;
};

struct RunResult {
    bool won = false;
    double seconds = 0;
    int kills = 0;
    int mobs = 0;  // the level's mobs, by its definition
    int xpLevel = 0;
    float lowestHp = 0;
    int cards = 0;            // card choices, unlocks included
    std::string firstWeapon;  // the first active ability taken; empty with none
    int topStep = 0;          // the highest level of any active ability
    bool lastStep = false;    // some active ability reached its MaxLevel
    std::vector<std::string> evolutions;
    bool bossKilled = false;
    int coins = 0;         // in the purse after the run
    int upgradeSteps = 0;  // bought before or during it, all upgrades together
};

// A null screen counts as not shown, so callers can pass on a getter's result unchecked.
bool Shown(engine::GameObject* screen) {
    return screen && screen->activeInHierarchy();
}

// The level's mobs, as its definition lists them.
int MobsOfLevel() {
    if (!LevelHandler::I || !LevelHandler::I->crntLevel) return 0;
    int mobs = 0;
    for (const auto& step : LevelHandler::I->crntLevel->steps)
        for (const auto& group : step.lsMobs) mobs += group.count;
    return mobs;
}

void ReadAbilities(RunResult& r) {
    const AbilitySystem* system = AbilitySystem::I;
    if (!system) return;
    r.cards = system->playerAbilityLevel;
    for (const auto& a : system->lsSelectedActiveAbilities) {
        if (!a) continue;
        if (r.firstWeapon.empty()) r.firstWeapon = a->gameObject()->name;
        r.topStep = std::max(r.topStep, a->level);
        r.lastStep = r.lastStep || a->level >= a->MaxLevel;
    }
    for (const auto& e : system->lsEvolutions)
        if (e && e->level > 0) r.evolutions.push_back(e->gameObject()->name);
}

// Plays level `levelIndex` + 1 with the preferences (coins, upgrades) already in `dataDir`.
RunResult PlayLevel(int levelIndex, uint64_t seed, const std::filesystem::path& dataDir,
                    const Options& options) {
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
        if (options.firstWeapon) firstWeapon.emplace(*options.firstWeapon, options.alone);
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
        r.mobs = MobsOfLevel();
        if (state.contains("boss") && state["boss"].is_object())
            r.bossKilled = state["boss"].value("dead", false);
        r.coins = Upgrades::Coins();
        for (UpgradeShop::Kind kind :
             {UpgradeShop::Kind::Health, UpgradeShop::Kind::Damage, UpgradeShop::Kind::Experience})
            r.upgradeSteps += Upgrades::Step(kind);
        ReadAbilities(r);
    }
    engine::Preferences::Close();
    return r;
}

// Takes "2-5" or a single level: "3" gives 3 to 3. A missing number, as in "-3" or "4-", makes
// stoi throw and so returns false, as do a first level below 1 and a reversed range. The outputs
// may already be changed when it returns false.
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

double Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

std::string Joined(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& n : names) all += (all.empty() ? "" : ",") + n;
    return all.empty() ? "-" : all;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 20, first = 1, last = 12;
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
        } else if ((a == "--first-weapon" || a == "--alone") && hasValue) {
            options.alone = a == "--alone";
            options.weaponName = argv[i + 1];
            std::vector<AttackStyles> styles;
            std::string error;
            if (!LauncherUnlocks::Parse(argv[++i], styles, error) || styles.size() != 1) {
                std::fprintf(stderr, "balance: %s needs one attack style, e.g. Fireball\n",
                             a.c_str());
                return 2;
            }
            options.firstWeapon = styles[0];
        } else {
            std::fprintf(stderr,
                         "usage: balance [--seeds N] [--levels FIRST-LAST] [--assets DIR] "
                         "[--frame-time SECONDS] [--first-weapon NAME | --alone NAME]\n");
            return 2;
        }
    }
    engine::Assets::SetRoot(assets);
    engine::Log::SetQuiet(true);
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                          ("stormlane-balance-" + std::to_string(::getpid()));

    const char* weapon = options.firstWeapon ? options.weaponName.c_str() : "any";
    const char* mode = !options.firstWeapon ? "any" : options.alone ? "alone" : "first";
    // One folder of preferences per seed: a player, new at the first level played.
    const auto playerDir = [&](int seed) { return dataDir / ("seed-" + std::to_string(seed)); };
    std::filesystem::remove_all(dataDir);
    for (int level = first; level <= last; ++level) {
        int wins = 0, zeroKills = 0, lastSteps = 0, evolved = 0, bossKills = 0, wonNoKill = 0;
        double coins = 0, upgradeSteps = 0;
        double seconds = 0, kills = 0, mobs = 0, xp = 0, lowest = 0, topSteps = 0;
        std::vector<int> cards;
        for (int seed = 1; seed <= seeds; ++seed) {
            const RunResult r = PlayLevel(level - 1, uint64_t(seed), playerDir(seed), options);
            std::printf(
                "balance level=%d seed=%d won=%d seconds=%.1f kills=%d mobs=%d xp_level=%d "
                "lowest_hp=%.1f cards=%d first=%s top_step=%d last_step=%d evolutions=%s "
                "boss_killed=%d coins=%d upgrade_steps=%d\n",
                level, seed, r.won ? 1 : 0, r.seconds, r.kills, r.mobs, r.xpLevel, r.lowestHp,
                r.cards, r.firstWeapon.empty() ? "-" : r.firstWeapon.c_str(), r.topStep,
                r.lastStep ? 1 : 0, Joined(r.evolutions).c_str(), r.bossKilled ? 1 : 0, r.coins,
                r.upgradeSteps);
            bossKills += r.bossKilled ? 1 : 0;
            wonNoKill += r.won && r.kills == 0 ? 1 : 0;
            coins += r.coins;
            upgradeSteps += r.upgradeSteps;
            std::fflush(stdout);
            wins += r.won ? 1 : 0;
            seconds += r.seconds;
            kills += r.kills;
            mobs += r.mobs;
            zeroKills += r.kills == 0 ? 1 : 0;
            xp += r.xpLevel;
            lowest += r.lowestHp;
            cards.push_back(r.cards);
            topSteps += r.topStep;
            lastSteps += r.lastStep ? 1 : 0;
            evolved += r.evolutions.empty() ? 0 : 1;
        }
        double meanCards = 0;
        for (int c : cards) meanCards += c;
        std::printf(
            "balance-level level=%d runs=%d win_rate=%.2f mean_seconds=%.1f mean_kills=%.1f "
            "mean_xp_level=%.1f mean_lowest_hp=%.1f kill_share=%.2f zero_kill_runs=%d "
            "median_cards=%.1f mean_cards=%.1f mean_top_step=%.1f last_step_share=%.2f "
            "evolution_share=%.2f weapon=%s mode=%s boss_kill_rate=%.2f won_with_no_kill=%d "
            "mean_coins=%.1f mean_upgrade_steps=%.1f\n",
            level, seeds, double(wins) / seeds, seconds / seeds, kills / seeds, xp / seeds,
            lowest / seeds, mobs > 0 ? kills / mobs : 0.0, zeroKills, Median(cards),
            meanCards / seeds, topSteps / seeds, double(lastSteps) / seeds, double(evolved) / seeds,
            weapon, mode, double(bossKills) / seeds, wonNoKill, coins / seeds,
            upgradeSteps / seeds);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(dataDir);
    return 0;
}
