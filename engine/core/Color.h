// Color: linear RGBA in [0, 1], as scripts and data write colours (r, g, b, a).
#pragma once

#include <glm/vec4.hpp>

namespace engine {

using Color = glm::vec4;

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color clear{0, 0, 0, 0};
}  // namespace colors

}  // namespace engine
