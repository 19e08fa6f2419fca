/*
 * Turns the frame's pointer events into button clicks by hit-testing the canvases from front to
 * back. BeforeUpdate walks the events in arrival order, ButtonAt finds the button through
 * RaycastTop, and Release decides whether a press becomes a click. _pressed carries a press from
 * one event to the next, also across frames.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The input system must come first so this frame's events are applied when we read them.
UiEventSystem::UiEventSystem() {
    Runtime::Current().System<InputSystem>();
    _canvases.reserve(kCanvasCapacity);
}

Button* UiEventSystem::pressedButton() const {
    return _pressed.Get();
}

Graphic* UiEventSystem::RaycastTop(glm::vec2 screenPoint) {
    // Layouts are updated first so the rectangles tested below are current.
    Canvas::UpdateLayouts();
    Canvas::GetRootCanvases(_canvases);
    // The decrement sits in the condition, so three canvases are visited as 2, 1, 0 and the
    // unsigned index never wraps inside the body.
    for (std::size_t i = _canvases.size(); i-- > 0;) {
        Canvas* canvas = _canvases[i];
        const Camera* camera = canvas->eventCamera();
        if (canvas->renderMode() == Canvas::RenderMode::WorldSpace && !camera) continue;
        Graphic* top = nullptr;
        canvas->ForEachGraphic([&](Graphic& g) {
            if (g.BlocksPointerAt(screenPoint, camera)) top = &g;  // later draws over earlier
        });
        if (top) return top;
    }
    return nullptr;
}

Button* UiEventSystem::ButtonAt(glm::vec2 screenPoint) {
    Graphic* g = RaycastTop(screenPoint);
    if (!g) return nullptr;
    // The walk starts at the graphic's own object. A disabled button is passed over, so an active
    // one higher up can still take the click.
    for (const Transform* t = g->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

bool UiEventSystem::IsPointerOverUI() {
    // One raycast serves the whole frame: a canvas that changes after the first call shows up in
    // the answer next frame. The initial UINT64_MAX makes the first call compute.
    if (_overFrame != Time::frameCount()) {
        _overFrame = Time::frameCount();
        _over = RaycastTop(Runtime::Current().System<InputSystem>().pointerPosition()) != nullptr;
    }
    return _over;
}

void UiEventSystem::BeforeUpdate() {
    const InputSystem& input = Runtime::Current().System<InputSystem>();
    for (const InputEvent& e : input.eventsThisFrame()) {
        if (e.kind == InputEvent::Kind::ReleaseAll) {
            // The held button is let go without a click, and a later Up finds nothing to release.
            if (Button* b = _pressed.Get()) b->SetPressedState(false);
            _pressed = nullptr;
        }
        if (e.kind != InputEvent::Kind::Pointer || e.button != 0) continue;
        if (e.action == PointerAction::Down) {
            // A second Down without an Up between them must not leave the earlier button looking
            // pressed.
            if (Button* b = _pressed.Get()) b->SetPressedState(false);
            Button* hit = ButtonAt(e.position);
            if (hit && hit->clickOnPress()) {
                // Clicked now; the release that follows belongs to whatever the press began.
                _pressed = nullptr;
                hit->Press();
                continue;
            }
            _pressed = hit;
            if (hit) hit->SetPressedState(true);
        } else if (e.action == PointerAction::Up) {
            Release(e.position);
        }
    }
}

void UiEventSystem::Release(glm::vec2 at) {
    Button* pressed = _pressed.Get();
    // Cleared before Press() runs, so code reached from the click already sees no held button.
    _pressed = nullptr;
    if (!pressed) return;
    pressed->SetPressedState(false);
    if (ButtonAt(at) == pressed) pressed->Press();
}

}  // namespace engine
