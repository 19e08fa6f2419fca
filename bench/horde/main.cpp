// The horde at scale: horde-N and horde-ring-N (bench/README.md describes the scenes). One line
// per run:
//   horde N=1000 variant=engine frames=3000 mean_ms=... median_ms=... allocs_per_frame=...
//     shots=... kills=... strikes=... awake=...
//
//   horde                 every scene at N = 250, 500, 1000, 2000, 4000, 8000
//   horde --quick         one short pass of both scenes (the test command runs it)
//   horde --ring --n 1000 one scene, one N (--frames F and --warmup W change the counts)
//   horde --game --ring --n 1000 --window [--frames F] [--screenshot FILE]
//                         the game's scene drawn in a window, F frames; the last one saved
//   horde --game          one variant (--engine: the engine's bodies alone; --game: the game's
//                         templates and components); both by default
//   horde --dynamic       the engine variant's mobs as plain dynamic bodies, for comparison
//   horde --kinematic     ... as kinematic bodies moved by MovePosition: they then pass
//                         through one another (nothing separates them)
//   horde --ring --n 2000 --pairs 5
//                         five runs of each variant, each in a program of its own (this one
//                         again), alternating which goes first, then one line with the median
//                         of the five game/engine ratios (and the lowest and highest): the
//                         ratio on a machine whose load comes and goes
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HordeScene.h"
#include "Variants.h"
#include "engine/core/Log.h"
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
        } else if (a == "--engine") {
            o.variant = 0;
        } else if (a == "--game") {
            o.variant = 1;
        } else if (a == "--ring") {
            o.scene = 1;
        } else if (a == "--rows") {
            o.scene = 0;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
        } else if (a == "--n" && hasValue) {
            o.onlyN = std::atoi(argv[++i]);
        } else if (a == "--frames" && hasValue) {
            o.frames = std::atoi(argv[++i]);
        } else if (a == "--warmup" && hasValue) {
            o.warmup = std::atoi(argv[++i]);
        } else if (a == "--pairs" && hasValue) {
            o.pairs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: horde [--quick] [--engine|--game] [--rows|--ring] "
                         "[--dynamic|--kinematic] [--n N] [--frames F] [--warmup W] "
                         "[--pairs K] [--window [--screenshot FILE]]\n");
            std::exit(2);
        }
    }
    if (o.frames < 1 || o.warmup < 0 || o.onlyN < 0 || o.pairs < 0) {
        std::fprintf(
            stderr, "horde: --frames must be at least 1, --n, --warmup and --pairs not negative\n");
        std::exit(2);
    }
    if (o.pairs > 0 && o.variant != -1) {
        std::fprintf(stderr, "horde: --pairs runs both variants: leave out --engine and --game\n");
        std::exit(2);
    }
    if (!o.screenshot.empty() && !o.window) {
        std::fprintf(stderr, "horde: --screenshot goes with --window\n");
        std::exit(2);
    }
    if (o.window && (o.variant != 1 || o.scene < 0 || !o.onlyN)) {
        std::fprintf(stderr, "horde: --window draws one game scene: --game, --rows|--ring, --n\n");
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
    engine::Log::SetQuiet(true);  // the game's own lines (every upgrade step logs one) stay out
    if (o.window) return ShowGame(o.scene == 1, o.onlyN, o);
    std::vector<int> counts = {250, 500, 1000, 2000, 4000, 8000};
    if (o.onlyN) counts = {o.onlyN};
    for (int scene = 0; scene < 2; ++scene) {
        if (o.scene >= 0 && scene != o.scene) continue;
        for (int n : counts) {
            if (o.pairs > 0) {
                RunPairs(scene == 1, n, o);
                continue;
            }
            if (o.variant != 1) RunEngine(scene == 1, n, o);
            if (o.variant != 0) RunGame(scene == 1, n, o);
        }
    }
    return 0;
}
