/*
 * Collects input events in a queue and folds them into the state of one frame. HandleSdlEvent,
 * InjectPointer and InjectKey only append to _pending; PollInput takes that queue and runs each
 * event through Apply, which updates the held, down and up state and tells whether the event
 * counts. SDL positions are converted on arrival with the surface sizes of that moment, so
 * SetSurface has to come before the events it should affect. Finger tracking also happens on
 * arrival, ahead of the queued state.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

namespace engine {

InputSystem::InputSystem() {
    // Capacity for a busy frame's events, so queuing them allocates nothing.
    constexpr std::size_t kEventCapacity = 64;
    // _pending and _incoming trade buffers at each PollInput, so both need the capacity; _applied
    // never holds more than _incoming.
    _pending.reserve(kEventCapacity);
    _incoming.reserve(kEventCapacity);
    _applied.reserve(kEventCapacity);
}

void InputSystem::InjectPointer(PointerAction action, float x, float y) {
    _pending.push_back(InputEvent::Pointer(action, {x, y}, 0));
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    // Apply repeats this range check, because Inject queues events without passing here.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    _pending.push_back(InputEvent::Key(key, down));
}

void InputSystem::SetSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // FromWindow divides by the window size, so a zero size is refused and the last good surface
    // stays in force.
    if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;
    _windowSize = {float(windowWidth), float(windowHeight)};
    _pixelSize = {float(pixelWidth), float(pixelHeight)};
}

// SDL window units, origin top-left, y down -> pixels, origin bottom-left, y up.
glm::vec2 InputSystem::FromWindow(float x, float y) const {
    // With a window of 540 x 960 units and 1080 x 1920 pixels the scale is 2: window point (100,
    // 60) becomes (200, 1920 - 120) = (200, 1800).
    const glm::vec2 scale = _pixelSize / _windowSize;
    return {x * scale.x, _pixelSize.y - y * scale.y};
}

void InputSystem::HandleSdlEvent(const SDL_Event& event) {
    auto mouseButton = [](Uint8 sdlButton) {
        switch (sdlButton) {
            case SDL_BUTTON_LEFT:
                return 0;
            case SDL_BUTTON_RIGHT:
                return 1;
            case SDL_BUTTON_MIDDLE:
                return 2;
            default:
                return -1;
        }
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;  // made up from a finger
            const int button = mouseButton(event.button.button);
            // Further mouse buttons have no slot in the button arrays.
            if (button < 0) return;
            const PointerAction action =
                event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up;
            _pending.push_back(InputEvent::Pointer(
                action, FromWindow(float(event.button.x), float(event.button.y)), button));
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // A move carries the default button 0, which passes the button check in Apply.
            _pending.push_back(InputEvent::Pointer(
                PointerAction::Move, FromWindow(float(event.motion.x), float(event.motion.y))));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse
            const long long finger = (long long)event.tfinger.fingerId;
            // Finger positions are fractions of the window, origin top-left.
            const glm::vec2 p{event.tfinger.x * _pixelSize.x,
                              (1.0f - event.tfinger.y) * _pixelSize.y};
            // On a 1080 x 1920 surface a finger at fractions (0.25, 0.1) has p = (270, 1728).
            if (event.type == SDL_FINGERDOWN) {
                // This finger stays ignored even after the first one lifts: its id never matches
                // _primaryFinger, and only a new finger down can take over.
                if (_primaryFingerDown) return;  // a second finger: not the primary pointer
                _primaryFinger = finger;
                _primaryFingerDown = true;
                _pending.push_back(InputEvent::Pointer(PointerAction::Down, p));
            } else if (_primaryFingerDown && finger == _primaryFinger) {
                if (event.type == SDL_FINGERUP) {
                    _primaryFingerDown = false;
                    _pending.push_back(InputEvent::Pointer(PointerAction::Up, p));
                } else {
                    _pending.push_back(InputEvent::Pointer(PointerAction::Move, p));
                }
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return;  // held keys repeat; only the first press counts
            const KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key != KeyCode::None) InjectKey(key, event.type == SDL_KEYDOWN);
            return;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The finger's release may not arrive any more; left set, this flag would turn
                // away every later finger down.
                _primaryFingerDown = false;
                // Queued before the focus change, so eventsThisFrame lists the releases first.
                _pending.push_back(InputEvent::ReleaseAll());
                _pending.push_back(InputEvent::Focus(false));
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                _pending.push_back(InputEvent::Focus(true));
            }
            return;
        default:
            return;
    }
}

void InputSystem::PollInput() {
    // Only the one-frame edges are cleared; held buttons and keys carry over until an event
    // changes them.
    for (int b = 0; b < kButtonCount; ++b) _buttonDown[b] = _buttonUp[b] = false;
    _keyDown.reset();
    _keyUp.reset();
    _focusLost = _focusGained = false;
    // The queues swap buffers, so a steady frame allocates nothing.
    _incoming.clear();
    // _pending is left empty, so whatever is queued from here on waits for the next PollInput and
    // cannot disturb the loop below.
    _incoming.swap(_pending);
    _applied.clear();
    for (const InputEvent& e : _incoming)
        if (Apply(e)) _applied.push_back(e);
}

bool InputSystem::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Pointer: {
            // Checked before the position is taken, so an event with an unknown button does not
            // move the pointer either.
            if (!Valid(e.button)) return false;
            _pointerPosition = e.position;
            // A press of a held button or a release of a free one changes nothing but the
            // position (a lost event must not make a second click).
            if (e.action == PointerAction::Down) {
                if (_buttonHeld[e.button]) return false;
                _buttonHeld[e.button] = true;
                _buttonDown[e.button] = true;
            } else if (e.action == PointerAction::Up) {
                if (!_buttonHeld[e.button]) return false;
                _buttonHeld[e.button] = false;
                _buttonUp[e.button] = true;
            }
            return true;
        }
        case InputEvent::Kind::Key: {
            const std::size_t i = Index(e.key);
            // Index 0 is KeyCode::None. The bound must be tested before the bitset is touched,
            // since test and set throw when out of range.
            if (i == 0 || i >= std::size_t(KeyCode::Count)) return false;
            // After a ReleaseAll the key's real release may still come; the key already reads as
            // up, so no second release is reported.
            if (e.down == _keyHeld.test(i)) return false;
            _keyHeld.set(i, e.down);
            (e.down ? _keyDown : _keyUp).set(i);
            return true;
        }
        case InputEvent::Kind::Focus:
            // _hasFocus starts true, so a first focus gain without a loss before it is dropped. A
            // loss and a gain in one frame set both flags.
            if (e.down == _hasFocus) return false;
            _hasFocus = e.down;
            (e.down ? _focusGained : _focusLost) = true;
            return true;
        case InputEvent::Kind::ReleaseAll:
            // Merged in before _keyHeld is reset, and with OR, so keys released earlier in the
            // same frame keep their release.
            _keyUp |= _keyHeld;
            _keyHeld.reset();
            for (int b = 0; b < kButtonCount; ++b) {
                if (_buttonHeld[b]) _buttonUp[b] = true;
                _buttonHeld[b] = false;
            }
            return true;
    }
    return false;
}

KeyCode InputSystem::KeyFromSdl(int sdlKeycode) {
    // Letters are consecutive in SDL and in KeyCode, so the offset carries over: SDLK_c is 2 past
    // SDLK_a and gives KeyCode::C. The digits and F1 to F12 below need the same matching order.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return KeyCode(int(KeyCode::A) + (sdlKeycode - SDLK_a));
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return KeyCode(int(KeyCode::Alpha0) + (sdlKeycode - SDLK_0));
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return KeyCode(int(KeyCode::F1) + (sdlKeycode - SDLK_F1));
    switch (sdlKeycode) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        // Both Enter keys share one held bit, so pressing the second while the first is down
        // reports nothing.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
