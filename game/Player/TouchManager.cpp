/*
 * Turns polled button states into handler calls. Update gates everything and is what guarantees a
 * handler to ResumeDrag and HandleTouch, which dereference it unchecked.
 */
#include "game/Player/TouchManager.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "game/Core/GameManager.h"
#include "game/Player/MovemenetController.h"

STORMLANE_COMPONENT(TouchManager)

void TouchManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("canPlay", canPlay);
}

void TouchManager::Update() {
    const bool watched = GameManager::isRunning && canPlay && activeTouch;
    if (watched) {
        // Must precede HandleTouch: a held pointer gets its new starting point before this frame's
        // OnDrag measures from it. On a run's first frame the fresh handler is not dragging, so
        // nothing happens.
        if (!_watchedLastFrame) ResumeDrag();
        HandleTouch();
    }
    _watchedLastFrame = watched;
}

void TouchManager::ResumeDrag() {
    TouchHandler& t = *activeTouch;
    if (!t.isDragging) return;
    if (engine::Input::GetMouseButton(0)) {
        t.OnDown();
    } else {
        t.isDragging = false;
        t.OnUp();
    }
}

void TouchManager::HandleTouch() {
    TouchHandler& t = *activeTouch;
    t.OnUpdate();
    if (t.isDragging) {
        // The release frame still gets its drag step before OnUp.
        t.OnDrag();
        if (engine::Input::GetMouseButtonUp(0)) {
            t.isDragging = false;
            t.OnUp();
        }
    } else if (engine::Input::GetMouseButtonDown(0)) {
        // A release in the same frame is not looked at: the drag goes on until a later one.
        t.OnDown();
        t.isDragging = true;
    }
}

void TouchManager::OnStartGame() {
    auto handler = std::make_unique<MovemenetController>();
    if (activeTouch) activeTouch->OnDeInit();
    // The new handler starts with isDragging false, so a button already held when the run starts
    // begins no drag until it is pressed again.
    activeTouch = std::move(handler);
    activeTouch->OnInit();
    canPlay = true;
}

// Takes ownership. Passing null is allowed and leaves Update idle until another handler is
// installed.
void TouchManager::AssignTouch(std::unique_ptr<TouchHandler> th) {
    if (activeTouch) activeTouch->OnDeInit();
    activeTouch = std::move(th);
    if (activeTouch) activeTouch->OnInit();
}
