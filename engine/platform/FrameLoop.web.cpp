// The browser's frame loop: emscripten's main loop calls one frame per callback; the program's
// state lives on the heap between them. When the run ends, the loop stops and the page hears
// the exit status.
#include <emscripten.h>

#include <memory>

#include "engine/platform/FrameLoop.h"

namespace engine {

namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void OneFrame(void* arg) {
    auto* frames = static_cast<Frames*>(arg);
    if (frames->frame()) return;
    emscripten_cancel_main_loop();
    const int status = frames->finish();
    delete frames;
    // clang-format off
    EM_ASM({ if (Module.onProgramExit) Module.onProgramExit($0); }, status);
    // clang-format on
}

}  // namespace

int RunFrames(std::function<bool()> frame, std::function<int()> finish, bool paced) {
    auto* frames = new Frames{std::move(frame), std::move(finish)};
    // fps 0: requestAnimationFrame; the loop does not hold this call (it returns to main).
    emscripten_set_main_loop_arg(OneFrame, frames, 0, false);
    if (!paced) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
    return -1;
}

}  // namespace engine
