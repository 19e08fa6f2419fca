// InputSystem: the pointer and key state of the running frame, and the one door every input
// comes through. SDL events (HandleSdlEvent) and injected events (InjectPointer, InjectKey:
// tests, bots, replays) are queued as InputEvents and applied together, in arrival order, at
// the start of the next frame (PollInput). Scripts read the result through Input.
//
// Within one frame a press and a release both show: the pointer reads "pressed this frame" and
// "released this frame" at once, and `held` ends as the last event left it.
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y up (as scripts
// expect of a mouse position). SDL reports window units from the top-left, so SDL positions are
// flipped and scaled with the surface the app declares (SetSurface; a high-density window has
// more pixels than window units).
//
// The primary pointer (button 0) is the left mouse button or the first finger on a touch
// screen; further fingers are ignored while the first is down. Mouse events that SDL makes up
// from touches, and touches it makes up from the mouse, are dropped so nothing counts twice.
#pragma once

#include <bitset>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

class InputSystem : public EngineSystem {
public:
    static constexpr int kButtonCount = 3;

    InputSystem();

    // -- state of the current frame
    bool GetButtonDown(int button) const { return Valid(button) && _buttonDown[button]; }
    bool GetButtonUp(int button) const { return Valid(button) && _buttonUp[button]; }
    bool GetButton(int button) const { return Valid(button) && _buttonHeld[button]; }
    glm::vec2 pointerPosition() const { return _pointerPosition; }

    bool GetKeyDown(KeyCode key) const { return _keyDown.test(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return _keyUp.test(Index(key)); }
    bool GetKey(KeyCode key) const { return _keyHeld.test(Index(key)); }
    bool anyKeyDown() const { return _keyDown.any(); }
    // The window lost or gained the focus at this frame's start (recorded and replayed like
    // keys, so what the game does about it happens again in a replay).
    bool focusLostThisFrame() const { return _focusLost; }
    bool focusGainedThisFrame() const { return _focusGained; }

    // The events that took effect at this frame's PollInput, in order (UI clicks need each
    // press and release with its own position; recorders write them out). A press of a held
    // button, a release of a free one and a repeated key state are left out.
    const std::vector<InputEvent>& eventsThisFrame() const { return _applied; }

    // -- sources (queued, applied at the next PollInput)
    // Injects a primary-pointer event at screen pixel (x, y), origin bottom-left.
    void InjectPointer(PointerAction action, float x, float y);
    void InjectPointer(PointerAction action, glm::vec2 position) {
        InjectPointer(action, position.x, position.y);
    }
    void InjectKey(KeyCode key, bool down);
    void Inject(const InputEvent& event) { _pending.push_back(event); }
    // Turns an SDL mouse, finger, key or focus event into input events; others are ignored.
    // Losing the focus releases everything held, then says the focus went.
    void HandleSdlEvent(const SDL_Event& event);

    // The window the SDL positions refer to: its size in window units and in pixels. The
    // default matches the headless screen (1080 x 1920, one pixel per unit).
    void SetSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // -- frame hook
    void PollInput() override;

    // Maps an SDL key code to ours (KeyCode::None for keys the program does not read).
    static KeyCode KeyFromSdl(int sdlKeycode);

private:
    static bool Valid(int button) { return button >= 0 && button < kButtonCount; }
    static std::size_t Index(KeyCode key) { return std::size_t(key); }
    bool Apply(const InputEvent& e);  // false when the event changes nothing
    glm::vec2 FromWindow(float x, float y) const;

    // State
    glm::vec2 _pointerPosition{0.0f};
    bool _buttonHeld[kButtonCount] = {};
    bool _buttonDown[kButtonCount] = {};
    bool _buttonUp[kButtonCount] = {};
    std::bitset<std::size_t(KeyCode::Count)> _keyHeld, _keyDown, _keyUp;
    bool _hasFocus = true;
    bool _focusLost = false;
    bool _focusGained = false;

    // Queues: events wait in _pending until the next PollInput applies them; those that took
    // effect are kept in _applied for the frame.
    std::vector<InputEvent> _pending;
    std::vector<InputEvent> _incoming;
    std::vector<InputEvent> _applied;

    // SDL conversion
    glm::vec2 _windowSize{1080.0f, 1920.0f};
    glm::vec2 _pixelSize{1080.0f, 1920.0f};
    long long _primaryFinger = -1;  // SDL finger id of the primary pointer, -1 when none
    bool _primaryFingerDown = false;
};

}  // namespace engine
