// KeyCode: the keyboard keys the program reads (desktop extras: help, debug overlay, full
// screen, screenshots, quitting), named as scripts name them. The SDL mapping lives in
// InputSystem.
#pragma once

#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode {
    None,
    Escape, Return, Space, Tab, Backspace,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Count  // number of keys, not a key
};
// clang-format on

// The key's name as written above ("LeftArrow", "A", "Alpha1"), for recordings and messages;
// KeyFromName gives KeyCode::None for a name that is not a key.
const char* KeyName(KeyCode key);
KeyCode KeyFromName(std::string_view name);

}  // namespace engine
