// ShowcaseGui: what the showcase screens draw alike: the look of their small buttons, and
// the "PREV" and "NEXT" buttons of the effect and character cyclers with the wrap-around step
// through a list. Call from OnGUI.
#pragma once

#include "engine/ui/ImmediateGui.h"

namespace ShowcaseGui {

// Theme and menu buttons: labels on one line, small enough for the longest the showcase
// shows, ">>CHARACTERS<<", to keep inside a 120-pixel button (at 11 it reaches the edges).
engine::GuiStyle SmallButtonStyle();

// Draws "PREV" at the left edge and "NEXT" at the right, 150 by 30 at y = 175, and returns
// the step a press asks for: -1, +1, or 0 when neither was pressed.
int DrawCyclerButtons();

// `index` moved by `step` within [0, count), wrapping at both ends (0 when the list is empty).
int Step(int index, int step, int count);

}  // namespace ShowcaseGui
