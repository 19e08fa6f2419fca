// level-fight: a shipped level played through the game's own code, with every launcher
// switched on and the autoplay bot steering: mobs wake, chase and strike, the launchers fire
// pooled attack objects, kills drop orbs. Headless, no drawing, 1/60 s frames (physics at
// 50 Hz); 300 warm-up frames, then 3000 measured. The level is the sixth unless given
// (`level_fight [LEVEL [WARMUP FRAMES]]`; the horde level is the fifth), so the run is still
// fighting when the measurement ends; the line says if it ended sooner. It also counts the mobs
// awake (alive and chasing) after each measured frame: the most at once, and the longest
// stretch, in seconds, with at least 300 awake.
// Prints milliseconds per frame, heap allocations per frame and how many frames allocated at
// all (the pools, buffers and lists of a fight are sized when the level loads, so a steady
// frame allocates nothing), and counters that show the fight happened: kills, shots (launcher
// shots and pulses), strikes (blows that reached the hero), and the upgrade cards the bot
// chose (each choice pauses the run for a moment; the fight goes on after it). The mixer is open on
// SDL's dummy driver with the game's sounds, so every shot, hit and death plays through the sound
// facility as in a windowed game: sounds started and sounds dropped at their voice limits are
// counted.
#include <stdlib.h>

#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "game/Bot/AutoplayBot.h"
#include "game/Combat/LauncherUnlocks.h"
#include "game/Combat/PlayerAttack.h"
#include "game/Core/GameManager.h"
#include "game/Mobs/Mob.h"
#include "game/Mobs/MobMovement.h"
#include "game/Track/PoolManager.h"
#include "game/UI/UIManager.h"

namespace {

int kWarmup = 300;
int kFrames = 3000;
int kLevel = 5;              // the stored count of completed levels: the sixth level
constexpr int kHorde = 300;  // mobs awake at once that make a horde

int kills = 0;
void CountKill(engine::GameObject*) {
    ++kills;
}

int Shots() {
    std::vector<PlayerAttack*> launchers;
    LauncherUnlocks::FindLaunchers(launchers);
    int shots = 0;
    for (const PlayerAttack* l : launchers) shots += l->shotsFired();
    return shots;
}

struct SoundCounts {
    int played = 0, dropped = 0;
};
SoundCounts Sounds() {
    SoundCounts n;
    for (const engine::Audio::PlayCount& c : engine::Audio::Get().playCounts()) {
        n.played += c.plays;
        n.dropped += c.drops;
    }
    return n;
}

int Strikes() {
    int strikes = 0;
    if (PoolManager* pm = PoolManager::I)
        for (const PoolManager::Pool& pool : pm->pools)
            for (const auto& obj : pool.pooledObjects)
                if (const Mob* mob = dynamic_cast<const Mob*>(obj.Get()))
                    strikes += mob->strikesLanded();
    return strikes;
}

int Awake() {
    int awake = 0;
    if (PoolManager* pm = PoolManager::I)
        for (const PoolManager::Pool& pool : pm->pools)
            for (const auto& obj : pool.pooledObjects)
                if (const Mob* mob = dynamic_cast<const Mob*>(obj.Get()))
                    if (mob->gameObject()->activeSelf() && !mob->isDead() && mob->movement() &&
                        mob->movement()->state() != MobMovement::State::Waiting)
                        ++awake;
    return awake;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) kLevel = std::max(1, std::atoi(argv[1])) - 1;
    if (argc > 2) kWarmup = std::max(0, std::atoi(argv[2]));
    if (argc > 3) kFrames = std::max(1, std::atoi(argv[3]));
    engine::Assets::SetRoot(std::filesystem::path(STORMLANE_SOURCE_DIR) / "assets");
    std::string dir = (std::filesystem::temp_directory_path() / "stormlane-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 1;

    engine::Runtime rt;
    engine::DataDirectory::Set(dir);
    engine::Preferences::Open(dir);
    engine::Preferences::SetInt("LevelID", kLevel);
    std::string problem;
    LauncherUnlocks::Parse("all", LauncherUnlocks::atStart, problem);
    Mob::Death.Add(&CountKill);
    engine::Audio& audio = engine::Audio::Get();
    if (!audio.Open({"dummy", {}})) return 1;
    audio.Load(engine::SoundBank::Load(engine::SoundBank::DefaultPath(), "sounds.json"),
               std::filesystem::path(STORMLANE_BINARY_DIR) / "sounds");
    rt.SetSceneSource(std::make_unique<engine::JsonSceneSource>());
    rt.LoadSceneNow(GameManager::kLevelSceneName);

    AutoplayBot bot;
    auto frame = [&] {
        bot.BeforeFrame();
        rt.RunFrame(1.0 / 60);
    };
    for (int i = 0; i < kWarmup; ++i) frame();

    const int kills0 = kills, shots0 = Shots(), strikes0 = Strikes(), cards0 = bot.cardTaps();
    const SoundCounts sounds0 = Sounds();
    int endedAt = -1;
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    const long long allocsBefore = bench::Allocations();
    int allocFrames = 0;
    int awakeMost = 0, hordeRun = 0, hordeLongest = 0;
    for (int i = 0; i < kFrames; ++i) {
        const long long before = bench::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const auto t1 = std::chrono::steady_clock::now();
        if (bench::Allocations() != before) ++allocFrames;
        frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        // The level's end shows an end screen (a card choice only pauses the run).
        if (endedAt < 0 && std::strcmp(UIManager::ShownEndScreen(), "none") != 0) endedAt = i;
        const int awake = Awake();
        awakeMost = std::max(awakeMost, awake);
        hordeRun = awake >= kHorde ? hordeRun + 1 : 0;
        hordeLongest = std::max(hordeLongest, hordeRun);
    }
    const long long allocs = bench::Allocations() - allocsBefore;

    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double v : frameMs) mean += v;
    mean /= kFrames;
    std::printf(
        "level-fight level=%d frames=%d mean_ms=%.4f median_ms=%.4f allocs_per_frame=%.3f "
        "alloc_frames=%d kills=%d shots=%d strikes=%d cards=%d sounds_played=%d "
        "sounds_dropped=%d ended_at_frame=%d awake_most=%d awake_300_seconds=%.1f\n",
        kLevel + 1, kFrames, mean, sorted[kFrames / 2], double(allocs) / kFrames, allocFrames,
        kills - kills0, Shots() - shots0, Strikes() - strikes0, bot.cardTaps() - cards0,
        Sounds().played - sounds0.played, Sounds().dropped - sounds0.dropped, endedAt, awakeMost,
        hordeLongest / 60.0);
    Mob::Death.Remove(&CountKill);
    audio.Close();
    engine::Preferences::Close();
    std::filesystem::remove_all(dir);
    return 0;
}
