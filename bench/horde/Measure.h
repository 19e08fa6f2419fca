// The measuring loop every variant of the horde scenes runs, and its one line of output.
#pragma once

#include <functional>

#include "HordeScene.h"

namespace engine {
class Runtime;
}

namespace horde {

struct Run {
    bool ring = false;
    int n = 0;
    const char* variant = "";
    std::function<Counters()> counters;  // running totals; the line shows the measured frames'
    std::function<int()> awake;          // mobs awake at the end
};

// Warm-up frames, then measured frames: prints the run's line and gives its mean ms per frame.
double MeasureAndPrint(engine::Runtime& rt, const Run& run, const Options& o);

}  // namespace horde
