/*
 * Draws the two stepping buttons and computes the wrapped index that follows from a press.
 */
#include "game/Showcase/CyclerButtons.h"

#include "engine/ui/ImmediateGui.h"
#include "engine/view/Screen.h"

namespace CyclerButtons {

int Draw() {
    using engine::ImmediateGui;
    using engine::Rect;
    int step = 0;
    if (ImmediateGui::Button(Rect(10.0f, kTop, kWidth, kHeight), "PREV")) step = -1;
    // Button width plus a 10-pixel margin: on an 800-pixel screen it spans 640 to 790.
    const float right = float(engine::Screen::width()) - 160.0f;
    if (ImmediateGui::Button(Rect(right, kTop, kWidth, kHeight), "NEXT")) step = 1;
    return step;
}

int Step(int index, int step, int count) {
    if (count <= 0) return 0;
    const int moved = (index + step) % count;
    // The remainder keeps the dividend's sign: index 0, step -1, count 8 gives -1, which becomes
    // 7.
    return moved < 0 ? moved + count : moved;
}

}  // namespace CyclerButtons
