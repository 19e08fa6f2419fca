/*
 * Times a scene's frames one at a time and prints the results; the mean MeasureAndPrint returns is
 * in milliseconds, the unit PrintPerMob takes as meanMs.
 */
#include "Measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../AllocationCounter.h"
#include "engine/core/Runtime.h"

namespace horde {

// Needs o.frames of at least 1, since the median reads an element of ms.
double MeasureAndPrint(engine::Runtime& rt, const Run& run, const Options& o) {
    for (int i = 0; i < o.warmup; ++i) rt.RunFrame(kFrame);
    const Counters before = run.counters();
    std::vector<double> ms;
    // Reserved before the allocation count is read, so the list's own growth stays out of
    // allocs_per_frame.
    ms.reserve(std::size_t(o.frames));
    const long long allocsBefore = bench::Allocations();
    for (int i = 0; i < o.frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        rt.RunFrame(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    // Read before the counters, the sort and the printing, so nothing they allocate is counted.
    const long long allocs = bench::Allocations() - allocsBefore;
    const Counters after = run.counters();
    double mean = 0.0;
    for (double v : ms) mean += v / double(ms.size());
    // Sorted for the median: with 3000 frames it is ms[1500], the upper of the two middle values.
    std::sort(ms.begin(), ms.end());
    std::printf(
        "%s N=%d variant=%s frames=%d mean_ms=%.3f median_ms=%.3f allocs_per_frame=%.4f "
        "shots=%lld kills=%lld strikes=%lld awake=%d\n",
        run.ring ? "horde-ring" : "horde", run.n, run.variant, o.frames, mean, ms[ms.size() / 2],
        double(allocs) / o.frames, after.shots - before.shots, after.kills - before.kills,
        after.strikes - before.strikes, run.awake());
    std::fflush(stdout);
    return mean;
}

// A mean of 2 ms at n = 2000 gives 2e6 / 2000 = 1000 ns per mob; mobsMade of 0 prints 0.0 KB
// instead of dividing.
void PrintPerMob(const Run& run, double meanMs, long long sceneBytes, std::size_t mobsMade) {
    std::printf(
        "%s N=%d variant=%s per_mob ns_per_mob_frame=%.0f heap_kb_per_mob=%.1f "
        "mobs_made=%zu\n",
        run.ring ? "horde-ring" : "horde", run.n, run.variant, meanMs * 1e6 / run.n,
        mobsMade ? double(sceneBytes) / 1024.0 / double(mobsMade) : 0.0, mobsMade);
    std::fflush(stdout);
}

}  // namespace horde
