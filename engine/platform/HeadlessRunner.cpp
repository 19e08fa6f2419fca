/*
 * Steps the runtime through up to a given number of frames, with an optional hook on either side
 * of each.
 */
#include "engine/platform/HeadlessRunner.h"

#include "engine/core/Time.h"

namespace engine {

uint64_t HeadlessRunner::Run(const std::string& scene, uint64_t frames) {
    if (!scene.empty()) _runtime.LoadSceneNow(scene);
    uint64_t ran = 0;
    while (ran < frames) {
        // Taken before the frame runs, so both hooks get the same number.
        const uint64_t frame = Time::frameCount() + 1;
        if (beforeFrame) beforeFrame(frame);
        _runtime.RunFrame(_frameTime);
        ++ran;
        // The frame that stops the run is already counted.
        if (afterFrame && !afterFrame(frame)) break;
    }
    return ran;
}

}  // namespace engine
