// Input: the pointer and keys as scripts read them, for the current frame (the state the
// InputSystem applied at this frame's start).
//
//   if (Input::GetMouseButtonDown(0)) ...   // pressed this frame (mouse left or first finger)
//   glm::vec3 p = Input::mousePosition();   // screen pixels, origin bottom-left, y up, z 0
//
// Button 0 is the primary pointer (left mouse button or first finger), 1 right, 2 middle.
#pragma once

#include <glm/vec3.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

class InputSystem;

class Input {
public:
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released this frame
    static bool GetMouseButton(int button);      // held at the end of the frame's events
    static glm::vec3 mousePosition();

    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool anyKeyDown();

    // The running frame's input system (made on first use).
    static InputSystem& system();
};

}  // namespace engine
