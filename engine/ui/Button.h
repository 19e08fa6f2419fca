// Button: a UI element that runs its click listeners when the pointer is pressed and released
// on it (UiEventSystem finds the button under the pointer), or, with clickOnPress, as soon as
// the pointer goes down on it: a control that starts something the same touch goes on to
// steer must not wait for the finger to lift. A button that is not interactable,
// or sits in a canvas group that is not, takes the click without running anything. The tint
// colours are for the renderer, applied to the target graphic's colour.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/data/Fields.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Behaviour {
public:
    ClickEvent onClick;

    // -- data
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }
    const Color& normalColor() const { return _normalColor; }
    const Color& pressedColor() const { return _pressedColor; }
    const Color& disabledColor() const { return _disabledColor; }
    bool clickOnPress() const { return _clickOnPress; }
    void SetClickOnPress(bool on) { _clickOnPress = on; }

    void Fields(FieldVisitor& v) override;

    // -- state
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;
    // The pointer went down on this button and has not been released.
    bool isPressed() const { return _pressed; }
    // The tint for the current state (disabled, pressed or normal).
    Color CurrentTint() const;

    // -- called by the event system
    // Runs the listeners if the button is active, enabled and interactable.
    void Press();
    void SetPressedState(bool pressed) { _pressed = pressed; }

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Color _normalColor = colors::white;
    Color _pressedColor{0.78431373f, 0.78431373f, 0.78431373f, 1.0f};
    Color _disabledColor{0.78431373f, 0.78431373f, 0.78431373f, 0.5019608f};
    bool _clickOnPress = false;
    bool _pressed = false;
};

}  // namespace engine
