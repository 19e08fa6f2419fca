// The measuring loop every variant of the horde scenes runs, and its one line of output.
#pragma once

#include <cstddef>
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

// The run's cost per mob: nanoseconds per mob and frame (the mean frame over N), and the heap
// the run's scene holds at its end (bytes in blocks from operator new, Bullet's own blocks
// aside, from before it was built) per mob made, pooled ones included:
//   horde-ring N=2000 variant=game per_mob ns_per_mob_frame=... heap_kb_per_mob=... mobs_made=...
void PrintPerMob(const Run& run, double meanMs, long long sceneBytes, std::size_t mobsMade);

}  // namespace horde
