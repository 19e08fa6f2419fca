// CyclerButtons: the "PREV" and "NEXT" buttons that the effect and the character showcase
// share, and the wrap-around step through a list. Call from OnGUI.
#pragma once

namespace CyclerButtons {

constexpr float kWidth = 150.0f;
constexpr float kHeight = 30.0f;
constexpr float kTop = 175.0f;

// Draws both buttons ("PREV" at the left edge, "NEXT" at the right) and returns the step the
// press asks for: -1, +1, or 0 when neither was pressed.
int Draw();

// `index` moved by `step` within [0, count), wrapping at both ends (0 when the list is empty).
int Step(int index, int step, int count);

}  // namespace CyclerButtons
