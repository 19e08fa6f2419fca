// What copying an object template costs: the health pick-up (the copy the track makes while it
// lays a segment) instantiated many times, segments laid from the real level with no pick-up
// to copy, and a bot's run through the levels. Prints heap allocations per copy and per
// instantiated object, per laid segment, and where a run's allocations happen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/data/TemplateData.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "game/Bot/AutoplayBot.h"
#include "game/Track/PlatformSpawner.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Copies of the template, `perRound` at a time, destroyed between rounds so the scene keeps its
// size; the first round warms the caches the copies share.
void InstantiateTemplate(const char* path, int rounds, int perRound) {
    Runtime rt;
    const Prefab prefab = Assets::LoadTemplate(path);
    const std::size_t objectsPerCopy = prefab.data->nodes.size();
    std::size_t componentsPerCopy = 0;
    for (const auto& node : prefab.data->nodes) componentsPerCopy += node.components.size();
    GameObject* parent = GameObject::Create("Copies");

    long long allocations = 0;
    double seconds = 0;
    std::vector<GameObject*> copies;
    copies.reserve(std::size_t(perRound));
    for (int round = 0; round <= rounds; ++round) {
        const long long before = bench::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < perRound; ++i)
            copies.push_back(Instantiate(prefab, glm::vec3(0, 1, float(i)), parent->transform()));
        const auto t1 = std::chrono::steady_clock::now();
        if (round > 0) {
            allocations += bench::Allocations() - before;
            seconds += std::chrono::duration<double>(t1 - t0).count();
        }
        for (GameObject* go : copies) Destroy(go);
        copies.clear();
        rt.RunFrame(kFrame);
    }
    const double n = double(rounds) * perRound;
    std::printf(
        "template-instantiate template=%s copies=%.0f objects_per_copy=%zu "
        "components_per_copy=%zu allocs_per_copy=%.2f allocs_per_object=%.2f "
        "us_per_copy=%.2f\n",
        path, n, objectsPerCopy, componentsPerCopy, double(allocations) / n,
        double(allocations) / (n * double(objectsPerCopy)), seconds * 1e6 / n);
}

// Runs `body` with preferences in a temporary folder of its own (the level reads and writes
// them), removed afterwards.
template <class F>
void WithTemporaryData(const char* run, F&& body) {
    std::string dir = (std::filesystem::temp_directory_path() / "stormlane-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::fprintf(stderr, "%s: cannot make a temporary folder\n", run);
        return;
    }
    DataDirectory::Set(dir);
    Preferences::Open(dir);
    body();
    Preferences::Close();
    DataDirectory::Set({});
    std::filesystem::remove_all(dir);
}

// Segments laid from the real level's ring, as crossing a segment lays one, with the pick-up
// taken away so that what is left is the laying itself.
void LaySegments(int segments) {
    Runtime rt;
    rt.SetSceneSource(std::make_unique<JsonSceneSource>());
    rt.LoadSceneNow("Level1");
    for (int i = 0; i < 10; ++i) rt.RunFrame(kFrame);
    PlatformSpawner* spawner = PlatformSpawner::I;
    if (!spawner) {
        std::fprintf(stderr, "segment-lay: Level1 has no PlatformSpawner\n");
        return;
    }
    spawner->HPPickUp = Prefab{};
    auto lay = [&] {
        spawner->levelStep = 0;  // every laying is a step of the level, with its mobs
        spawner->CreateNextPlatform(false);
    };
    for (int i = 0; i < 20; ++i) lay();  // every segment of the ring laid at least once
    const long long before = bench::Allocations();
    for (int i = 0; i < segments; ++i) lay();
    const long long allocations = bench::Allocations() - before;
    std::printf(
        "segment-lay segments=%d pickups=0 laid_to=%d allocs=%lld allocs_per_segment=%.2f\n",
        segments, spawner->createdPlatfromCount, allocations, double(allocations) / segments);
}

// The bot plays the level (and the next ones) for `frames` frames; the line says how many heap
// allocations the frames made, how many frames made any, and the largest frame, with what
// happened in it (a scene load or a laid segment).
void Autoplay(int frames) {
    Runtime rt;
    rt.SetSceneSource(std::make_unique<JsonSceneSource>());
    rt.LoadSceneNow("Level1");
    AutoplayBot bot;
    long long total = 0, largest = 0;
    int allocating = 0, largestAt = -1, sceneLoads = 0, segmentsLaid = 0;
    const char* largestWhat = "none";
    for (int f = 0; f < frames; ++f) {
        // A scene load makes a new spawner (a new instance id, even at the same address).
        const uint64_t spawnerBefore = PlatformSpawner::I ? PlatformSpawner::I->GetInstanceID() : 0;
        const int laidBefore = PlatformSpawner::I ? PlatformSpawner::I->createdPlatfromCount : 0;
        const long long before = bench::Allocations();
        bot.BeforeFrame();
        rt.RunFrame(kFrame);
        const long long made = bench::Allocations() - before;
        const bool loaded =
            (PlatformSpawner::I ? PlatformSpawner::I->GetInstanceID() : 0) != spawnerBefore;
        const bool laid =
            !loaded && PlatformSpawner::I && PlatformSpawner::I->createdPlatfromCount != laidBefore;
        sceneLoads += loaded;
        segmentsLaid += laid;
        total += made;
        allocating += made > 0;
        if (made > largest) {
            largest = made;
            largestAt = f;
            largestWhat = loaded ? "scene-load" : laid ? "segment" : "other";
        }
    }
    std::printf(
        "autoplay-level frames=%d allocs=%lld frames_allocating=%d largest_frame_allocs=%lld "
        "largest_frame=%d largest_frame_event=%s scene_loads=%d segments_laid=%d\n",
        frames, total, allocating, largest, largestAt, largestWhat, sceneLoads, segmentsLaid);
}

}  // namespace

int main() {
    Assets::SetRoot(std::string(STORMLANE_SOURCE_DIR) + "/assets");
    InstantiateTemplate("templates/HealthPickUp", 20, 50);
    WithTemporaryData("segment-lay", [] { LaySegments(200); });
    WithTemporaryData("autoplay-level", [] { Autoplay(3000); });
    return 0;
}
