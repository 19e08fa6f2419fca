// The native frame loop: the program's own while loop (a window's vsync paces it).
#include "engine/platform/FrameLoop.h"

namespace engine {

int RunFrames(std::function<bool()> frame, std::function<int()> finish, bool) {
    while (frame()) {
    }
    return finish();
}

}  // namespace engine
