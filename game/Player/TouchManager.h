// TouchManager: polls the primary pointer once per frame while the run is running and drives
// the active touch handler through press, drag and release. Nothing happens before the run
// starts: there is no handler and input is not accepted until OnStartGame.
//
// While the run is not running (the card choice, the pause menu) the pointer is not watched,
// so presses and releases there (on a card, say) never reach the handler. When play resumes,
// a drag that was on goes on only if the pointer is still held, from where it is now (the
// handler's press step runs again there, so the hero does not jump toward where the pointer
// went meanwhile); one whose button or finger was lifted meanwhile has ended (its release
// step runs).
#pragma once

#include <memory>

#include "game/Core/Singleton.h"
#include "game/Player/TouchHandler.h"

class TouchManager : public Singleton<TouchManager> {
public:
    std::unique_ptr<TouchHandler> activeTouch;  // receives the pointer events; none at first
    bool canPlay = false;                       // input is accepted (the scene may preset it)

    void Fields(engine::FieldVisitor& v) override;

    // -- per frame
    void Update() override;
    void HandleTouch();
    // The first frame watched after frames that were not: the drag that was on goes on from
    // the pointer's place if it is held, and ends if not.
    void ResumeDrag();

    // -- run
    // Installs a fresh drag handler for the run and accepts input.
    void OnStartGame();
    // Replaces the handler (de-initialising the old one, initialising the new one if given).
    void AssignTouch(std::unique_ptr<TouchHandler> th);

private:
    bool _watchedLastFrame = false;  // the last frame's Update handled the pointer
};
