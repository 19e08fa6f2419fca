// DamageNumbers: the budget of mob damage labels shown at once. In a crowd every mob's label
// would stack into unreadable strings of digits; the budget keeps a few rows of them, each
// label at the height of its own row, and the oldest label makes way for a new one.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class DamageNumbers {
public:
    static constexpr int kMaxShown = 4;          // labels on screen at once
    static constexpr int kRows = 4;              // heights the shown labels spread over
    static constexpr float kShowSeconds = 3.1f;  // a label's fade in and out

    // A place for `label`, shown at scaled time `now`: the row (0 to kRows - 1) it stands in.
    // A label already shown keeps its place; otherwise it takes a free one, or the oldest,
    // whose label is hidden at once.
    static int Claim(engine::Text* label, float now);
    // Forgets every place (a new scene).
    static void Reset();
    // Labels holding a place at scaled time `now` (for tests).
    static int ShownCount(float now);
};
