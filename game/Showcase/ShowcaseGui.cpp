/*
 * Supplies the shared button style and the cycler's two halves: a press becomes a step, and Step
 * turns it into a list index.
 */
#include "game/Showcase/ShowcaseGui.h"

#include "engine/view/Screen.h"

namespace ShowcaseGui {

engine::GuiStyle SmallButtonStyle() {
    engine::GuiStyle style = engine::GuiStyle::Button();
    style.fontSize = 10;
    style.wordWrap = false;
    return style;
}

int DrawCyclerButtons() {
    using engine::ImmediateGui;
    using engine::Rect;
    int step = 0;
    if (ImmediateGui::Button(Rect(10.0f, 175.0f, 150.0f, 30.0f), "PREV")) step = -1;
    // Leaves 10 pixels free at the right, matching the left button's margin.
    const float right = float(engine::Screen::width()) - 160.0f;
    if (ImmediateGui::Button(Rect(right, 175.0f, 150.0f, 30.0f), "NEXT")) step = 1;
    return step;
}

int Step(int index, int step, int count) {
    if (count <= 0) return 0;
    const int moved = (index + step) % count;
    // Stepping back from 0 in a list of 3 gives -1, lifted to 2.
    return moved < 0 ? moved + count : moved;
}

}  // namespace ShowcaseGui
