// Shared pieces of the showcase tests: taps on immediate-mode buttons through the engine's
// input (top-left screen coordinates, as the buttons are placed), and the buttons of the last
// frame by label.
#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/ImmediateGuiSystem.h"
#include "engine/view/Screen.h"

namespace showcasetest {

inline void RunFrames(engine::Runtime& rt, int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) rt.RunFrame(seconds);
}

// The button drawn last frame with this label (null when there is none).
inline const engine::ImmediateGuiSystem::Item* FindButton(engine::Runtime& rt,
                                                          const std::string& label) {
    for (const auto& item : rt.System<engine::ImmediateGuiSystem>().items())
        if (item.kind == engine::ImmediateGuiSystem::Item::Kind::Button && item.text == label)
            return &item;
    return nullptr;
}

// A press and a release at (x, yDown) from the top-left corner, applied in the next frame,
// which runs.
inline void TapAt(engine::Runtime& rt, float x, float yDown) {
    auto& input = rt.System<engine::InputSystem>();
    const float y = float(engine::Screen::height()) - yDown;
    input.InjectPointer(engine::PointerAction::Down, x, y);
    input.InjectPointer(engine::PointerAction::Up, x, y);
    rt.RunFrame(1.0 / 60);
}

// Taps the centre of a rectangle given in GUI coordinates.
inline void TapRect(engine::Runtime& rt, const engine::Rect& r) {
    TapAt(rt, r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

// Taps the button drawn last frame with this label; false when there is none.
inline bool TapButton(engine::Runtime& rt, const std::string& label) {
    const auto* item = FindButton(rt, label);
    if (!item) return false;
    TapRect(rt, item->rect);
    return true;
}

}  // namespace showcasetest
