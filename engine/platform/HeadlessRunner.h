// HeadlessRunner: runs frames of the current Runtime at a fixed frame time, as fast as the CPU
// allows, without a window. Before each frame it calls `beforeFrame`, the place where tests,
// bots and replays inject input (through engine::InputSystem, the same path as real events).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Runtime.h"

namespace engine {

class HeadlessRunner {
public:
    explicit HeadlessRunner(Runtime& runtime, double frameTime = 1.0 / 60.0)
        : _runtime(runtime), _frameTime(frameTime) {}

    // Called with the number of the frame about to run (Time::frameCount() + 1).
    std::function<void(uint64_t frame)> beforeFrame;
    // Called after each frame; returning false stops the run.
    std::function<bool(uint64_t frame)> afterFrame;

    // Loads `scene` (when not empty) and runs `frames` frames; returns the frames run.
    uint64_t Run(const std::string& scene, uint64_t frames);
    uint64_t Run(uint64_t frames) { return Run("", frames); }

    double frameTime() const { return _frameTime; }

private:
    Runtime& _runtime;
    double _frameTime;
};

}  // namespace engine
