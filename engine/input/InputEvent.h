// InputEvent: one change of the pointer or a key, as the input system queues it and applies it
// at the start of a frame. Real SDL events and injected ones (tests, bots, replays) become the
// same events, so both take the same path.
#pragma once

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

enum class PointerAction { Down, Up, Move };

struct InputEvent {
    // ReleaseAll lets go of every held key and button (the window lost the focus, so their
    // releases will never arrive). Focus says the window lost (down false) or gained it.
    enum class Kind { Pointer, Key, ReleaseAll, Focus };

    Kind kind = Kind::Pointer;
    PointerAction action = PointerAction::Move;  // pointer events
    int button = 0;               // 0 primary (left / first finger), 1 right, 2 middle
    glm::vec2 position{0.0f};     // screen pixels, origin bottom-left, y up
    KeyCode key = KeyCode::None;  // key events
    bool down = false;            // key events: pressed (true) or released; focus: has it

    static InputEvent Pointer(PointerAction action, glm::vec2 position, int button = 0) {
        InputEvent e;
        e.kind = Kind::Pointer;
        e.action = action;
        e.position = position;
        e.button = button;
        return e;
    }
    static InputEvent Key(KeyCode key, bool down) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = key;
        e.down = down;
        return e;
    }
    static InputEvent Focus(bool hasFocus) {
        InputEvent e;
        e.kind = Kind::Focus;
        e.down = hasFocus;
        return e;
    }
    static InputEvent ReleaseAll() {
        InputEvent e;
        e.kind = Kind::ReleaseAll;
        return e;
    }
};

}  // namespace engine
