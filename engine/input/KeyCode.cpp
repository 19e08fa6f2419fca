/*
 * Converts between KeyCode values and their names through one table indexed by the enum's value.
 * The table must list the names in the enum's order, and a new key needs its name at the same
 * place: a list that is too short still compiles and leaves null pointers at the end.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

namespace {
// clang-format off
constexpr std::array<const char*, std::size_t(KeyCode::Count)> kNames = {
    "None",
    "Escape", "Return", "Space", "Tab", "Backspace",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
};
// clang-format on
}  // namespace

const char* KeyName(KeyCode key) {
    const auto i = std::size_t(key);
    return i < kNames.size() ? kNames[i] : "None";
}

KeyCode KeyFromName(std::string_view name) {
    // Starts at 1 because "None" is already the answer for no match. The comparison is exact, so
    // "a" does not find "A".
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (name == kNames[i]) return KeyCode(i);
    return KeyCode::None;
}

}  // namespace engine
