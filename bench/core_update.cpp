// The object model's per-frame cost: 10,000 objects, each with one trivial per-frame
// behaviour (and a routine waiting on a timer every tenth object), stepped at 1/60 s.
// Prints nanoseconds per object per frame and heap allocations per steady frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
public:
    float angle = 0.0f;
    void Update() override { angle += 90.0f * Time::deltaTime(); }
};

class Pulser : public Behaviour {
public:
    int pulses = 0;
    void Start() override { StartCoroutine(Pulse()); }
    // Never returns: each pass makes a fresh 0.25 s wait, about 15 frames at 1/60 s, so timer
    // resumes recur throughout the measured frames.
    Coroutine Pulse() {
        while (true) {
            co_await WaitForSeconds(0.25f);
            ++pulses;
        }
    }
};

}  // namespace

int main() {
    constexpr int kObjects = 10000;
    // 300 frames are 5 simulated seconds, which keeps Start calls and the first pulses out of the
    // measurement.
    constexpr int kWarmup = 300;
    constexpr int kFrames = 3000;
    Runtime rt;
    for (int i = 0; i < kObjects; ++i) {
        GameObject* go = GameObject::Create("Spinner");
        go->AddComponent<Spinner>();
        // Objects 0, 10, 20 and so on carry both behaviours: 1,000 Pulsers beside 10,000 Spinners.
        if (i % 10 == 0) go->AddComponent<Pulser>();
    }
    for (int i = 0; i < kWarmup; ++i) rt.RunFrame(1.0 / 60);

    std::vector<double> frameNs;
    // Reserved before the allocation count is read; otherwise growth in push_back would be counted
    // as the frames' own.
    frameNs.reserve(kFrames);
    long long allocsBefore = bench::Allocations();
    for (int i = 0; i < kFrames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        rt.RunFrame(1.0 / 60);
        auto t1 = std::chrono::steady_clock::now();
        frameNs.push_back(
            double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count()));
    }
    // Must be read before the copy below, which allocates.
    long long allocs = bench::Allocations() - allocsBefore;
    std::vector<double> sorted = frameNs;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double v : frameNs) mean += v;
    mean /= kFrames;
    // The per-object figure uses the median, not the mean: a median of 1,000,000 ns prints as
    // 1.0000 ms and 100.00 ns per object.
    std::printf(
        "core-update N=%d frames=%d mean_ms=%.4f median_ms=%.4f ns_per_object_frame=%.2f "
        "allocs_per_frame=%.3f\n",
        kObjects, kFrames, mean / 1e6, sorted[kFrames / 2] / 1e6, sorted[kFrames / 2] / kObjects,
        double(allocs) / kFrames);
    return 0;
}
