// NineSlice: a rectangle cut in nine for a sprite with borders (rounded buttons, panels, bars):
// the four corners keep their size, the edges stretch one way and the centre both, so the
// sprite's rounded corners never stretch with the rectangle. Borders are given as left,
// bottom, right, top. When a rectangle is narrower (or lower) than its two borders together,
// both borders shrink in proportion so they meet without overlapping.
#pragma once

#include <array>

#include <glm/vec4.hpp>

#include "engine/ui/Rect.h"

namespace engine {

struct Slice {
    Rect rect;
    glm::vec4 uv;  // u0, v0, u1, v1
};

struct NineSlices {
    std::array<Slice, 9> slices;
    int count = 0;  // slices of zero width or height are left out
};

// `border` is in the rectangle's units, `uvBorder` in texture coordinates (0 to 1 across).
NineSlices SliceInNine(const Rect& r, glm::vec4 border, glm::vec4 uvBorder);

}  // namespace engine
