// Loading cost against scene size: scenes of 1,000, 10,000 and 100,000 objects made from one
// plain template (a mesh and a child, no managers), loaded from their files as the game loads a
// scene (read, parse, check every object, create). Prints milliseconds (on the wall clock and
// on the loading thread's own) and heap bytes per object for each size, then how the thread's
// time per object at the largest size compares with the smallest: loading must cost in
// proportion to what it makes (at most 1.5 times).
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonSceneSource.h"

namespace fs = std::filesystem;

namespace {

const int kSizes[] = {1000, 10000, 100000};

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string SceneOf(int objects) {
    std::string s = "{ \"objects\": [\n";
    for (int i = 0; i < objects; ++i)
        s += std::string(i ? ",\n" : "") +
             "  { \"template\": \"templates/Plain\", \"position\": [" + std::to_string(i % 100) +
             ", 0, " + std::to_string(i / 100) + "] }";
    return s + "\n] }\n";
}

// A folder with the layer settings, the template and one scene per size.
fs::path MakeAssets() {
    const fs::path root =
        fs::temp_directory_path() / ("stormlane-scene-load-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "settings");
    fs::copy_file(fs::path(STORMLANE_SOURCE_DIR) / "assets/settings/layers.json",
                  root / "settings/layers.json");
    Write(root / "templates/Plain.json",
          R"({ "components": [ { "type": "MeshFilter", "mesh": "cube" },
    { "type": "MeshRenderer" } ],
  "children": [ { "name": "Top", "position": [0, 1, 0], "components": [ { "type": "MeshFilter", "mesh": "sphere" } ] } ] })");
    std::string build = "{ \"scenes\": [";
    for (int n : kSizes) {
        Write(root / ("scenes/Plain" + std::to_string(n) + ".json"), SceneOf(n));
        build += std::string(n == kSizes[0] ? "" : ", ") + "\"Plain" + std::to_string(n) + "\"";
    }
    Write(root / "scenes/build.json", build + "] }");
    return root;
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// The program's time in the kernel so far, in milliseconds.
double KernelMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
}

// The time this thread has run, in milliseconds: unlike the wall clock it leaves out the time
// other programs held the core (a machine shared by a team's builds ran 100 programs on 15
// cores, and a 4 ms load of 1,000 objects then took anything up to four times as long).
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Load(int n) {
    engine::Runtime rt;
    rt.SetSceneSource(std::make_unique<engine::JsonSceneSource>());
    rt.LoadSceneNow("Plain" + std::to_string(n));
}

}  // namespace

int main() {
    const fs::path root = MakeAssets();
    engine::Assets::SetRoot(root);
    // The largest scene once, untimed: the heap then holds the memory every timed load needs.
    // Fresh memory from the system costs a page fault per 2 MiB page when first touched, and
    // on this virtual machine that fault took 0.7 ms in some runs and 4 ms in others (the same
    // count of faults, the host's doing), which made the ratio below 0.9 in one run and 2.7 in
    // the next. Timed on a warm heap, the loads measure the loader's own work.
    Load(kSizes[std::size(kSizes) - 1]);
    std::vector<double> usPerObject;
    for (int n : kSizes) {
        engine::Runtime rt;
        rt.SetSceneSource(std::make_unique<engine::JsonSceneSource>());
        const std::size_t heapBefore = HeapInUse();
        const double kernelBefore = KernelMs();
        const double cpuBefore = ThreadCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        rt.LoadSceneNow("Plain" + std::to_string(n));
        const auto t1 = std::chrono::steady_clock::now();
        const double cpuMs = ThreadCpuMs() - cpuBefore;
        const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double bytes = double(HeapInUse() - heapBefore) / n;
        usPerObject.push_back(cpuMs * 1000.0 / n);
        std::printf(
            "scene-load N=%d ms=%.1f cpu_ms=%.1f us_per_object=%.2f bytes_per_object=%.0f "
            "kernel_ms=%.1f\n",
            n, ms, cpuMs, usPerObject.back(), bytes, KernelMs() - kernelBefore);
        std::fflush(stdout);
    }
    const double ratio = usPerObject.back() / usPerObject.front();
    std::printf("scene-load per_object_time_ratio_100000_to_1000=%.2f limit=1.5 %s\n", ratio,
                ratio <= 1.5 ? "ok" : "TOO SLOW");
    engine::Assets::SetRoot(engine::Assets::DefaultRoot());
    fs::remove_all(root);
    return 0;
}
