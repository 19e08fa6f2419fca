/*
 * Forwards each static query to the InputSystem of the current Runtime, which is looked up anew on
 * every call, so nothing is cached here and the answers follow whichever runtime is current.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputSystem& Input::system() {
    return Runtime::Current().System<InputSystem>();
}

bool Input::GetMouseButtonDown(int button) {
    return system().GetButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return system().GetButtonUp(button);
}
bool Input::GetMouseButton(int button) {
    return system().GetButton(button);
}

glm::vec3 Input::mousePosition() {
    const glm::vec2 p = system().pointerPosition();
    return {p.x, p.y, 0.0f};
}

// The key must be below KeyCode::Count: the lookup ends in bitset::test, which throws beyond that,
// while a button out of range just reads false.
bool Input::GetKeyDown(KeyCode key) {
    return system().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return system().GetKeyUp(key);
}
bool Input::GetKey(KeyCode key) {
    return system().GetKey(key);
}
bool Input::anyKeyDown() {
    return system().anyKeyDown();
}

}  // namespace engine
