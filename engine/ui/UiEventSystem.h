// UiEventSystem: sends pointer clicks to UI buttons. A click is a press and a release of the
// primary pointer on the same button (each event hit-tested at its own position, so a press
// and release within one frame still click). Clicks are dispatched once per frame, after the
// Start calls and before Update, in the order the pointer events came.
//
// A button with clickOnPress clicks at the press instead, and its release clicks nothing.
//
// The pointer stops at the topmost graphic under it that catches the pointer (raycastTarget
// on, no canvas group above letting the pointer through): topmost means the last drawn, so the
// canvas with the highest sortingOrder (screen-space canvases over world-space ones), then the
// last in hierarchy order. The button on that graphic's object or above it gets the click; if
// it is not interactable, the click is absorbed, it does not fall through to what is below.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class Canvas;
class Graphic;

class UiEventSystem : public EngineSystem {
public:
    UiEventSystem();

    // The topmost graphic under a screen point that catches the pointer, or null.
    Graphic* RaycastTop(glm::vec2 screenPoint);
    // The button a click at the point goes to (it may not be interactable), or null.
    Button* ButtonAt(glm::vec2 screenPoint);
    // Whether the pointer is over a graphic that catches it, this frame.
    bool IsPointerOverUI();

    // The button the primary pointer went down on, while it is held.
    Button* pressedButton() const;

    void BeforeUpdate() override;

private:
    void Release(glm::vec2 at);

    Ref<Button> _pressed;
    static constexpr std::size_t kCanvasCapacity = 16;  // root canvases a scene usually has
    std::vector<Canvas*> _canvases;                     // scratch, back to front
    uint64_t _overFrame = UINT64_MAX;
    bool _over = false;
};

}  // namespace engine
