// TextAnchor: where text sits in its rectangle, vertically (upper, middle, lower) and
// horizontally (left, center, right).
#pragma once

#include "engine/data/Fields.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left, 1 center, 2 right.
inline int HorizontalPart(TextAnchor a) {
    return int(a) % 3;
}
// 0 upper, 1 middle, 2 lower.
inline int VerticalPart(TextAnchor a) {
    return int(a) / 3;
}

}  // namespace engine

STORMLANE_ENUM(engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
               MiddleRight, LowerLeft, LowerCenter, LowerRight)
