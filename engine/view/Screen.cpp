#include "engine/view/Screen.h"

#include <algorithm>

#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// The screen values of one Runtime, kept as a system so each runtime starts from defaults.
class ScreenState : public EngineSystem {
public:
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
};

ScreenState& State() {
    return Runtime::Current().System<ScreenState>();
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

void Screen::SetResolution(int width, int height) {
    ScreenState& s = State();
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi > 0.0f ? dpi : kDefaultDpi;
}

}  // namespace engine
