// The horde at scale: horde-N and horde-ring-N (bench/README.md describes the scenes). One line
// per run:
//   horde N=1000 variant=engine frames=3000 mean_ms=... median_ms=... allocs_per_frame=...
//     shots=... kills=... strikes=... awake=...
//
//   horde                 every scene at N = 250, 500, 1000, 2000
//   horde --quick         one short pass of both scenes (the test command runs it)
//   horde --ring --n 1000 one scene, one N (--frames F and --warmup W change the counts)
//   horde --dynamic       the engine variant's mobs as plain dynamic bodies, for comparison
//   horde --kinematic     ... as kinematic bodies moved by MovePosition: they then pass
//                         through one another (nothing separates them)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HordeScene.h"
#include "Variants.h"
#include "engine/data/Assets.h"

using namespace horde;

namespace {

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--quick") {
            o.quick = true;
        } else if (a == "--kinematic") {
            o.kinematic = true;
        } else if (a == "--dynamic") {
            o.dynamic = true;
        } else if (a == "--ring") {
            o.scene = 1;
        } else if (a == "--rows") {
            o.scene = 0;
        } else if (a == "--n" && hasValue) {
            o.onlyN = std::atoi(argv[++i]);
        } else if (a == "--frames" && hasValue) {
            o.frames = std::atoi(argv[++i]);
        } else if (a == "--warmup" && hasValue) {
            o.warmup = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: horde [--quick] [--rows|--ring] [--dynamic|--kinematic] [--n N] "
                         "[--frames F] [--warmup W]\n");
            std::exit(2);
        }
    }
    if (o.frames < 1 || o.warmup < 0 || o.onlyN < 0) {
        std::fprintf(stderr, "horde: --frames must be at least 1, --n and --warmup not negative\n");
        std::exit(2);
    }
    if (o.quick) {
        o.warmup = 30;
        o.frames = 270;
        if (!o.onlyN) o.onlyN = 100;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    engine::Assets::SetRoot(std::filesystem::path(STORMLANE_SOURCE_DIR) / "assets");
    std::vector<int> counts = {250, 500, 1000, 2000};
    if (o.onlyN) counts = {o.onlyN};
    for (int scene = 0; scene < 2; ++scene) {
        if (o.scene >= 0 && scene != o.scene) continue;
        for (int n : counts) RunEngine(scene == 1, n, o);
    }
    return 0;
}
