// TouchManager: polls the primary pointer once per frame while the run is running and drives
// the active touch handler through press, drag and release. Nothing happens before the run
// starts: there is no handler and input is not accepted until OnStartGame.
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

    // -- run
    // Installs a fresh drag handler for the run and accepts input.
    void OnStartGame();
    // Replaces the handler (de-initialising the old one, initialising the new one if given).
    void AssignTouch(std::unique_ptr<TouchHandler> th);
};
