/*
 * Each call finds the current Runtime's DisplayState through State(), so the flags are stored per
 * Runtime and no window is touched here.
 */
#include "engine/view/Display.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
class DisplayState : public EngineSystem {
public:
    bool fullscreen = false;
    bool showFrameStats = false;
};

// Looked up on every call, because a cached reference would go on pointing at an earlier Runtime's
// state.
DisplayState& State() {
    return Runtime::Current().System<DisplayState>();
}
}  // namespace

bool Display::fullscreen() {
    return State().fullscreen;
}
void Display::SetFullscreen(bool on) {
    State().fullscreen = on;
}
bool Display::showFrameStats() {
    return State().showFrameStats;
}
void Display::SetShowFrameStats(bool on) {
    State().showFrameStats = on;
}

}  // namespace engine
