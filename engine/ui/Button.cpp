/*
 * Combines a button's own flag with the canvas groups above it, and uses the answer both to choose
 * the tint and to gate the click.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

STORMLANE_COMPONENT(Button)

void Button::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("interactable", _interactable);
    v.Field("targetGraphic", _targetGraphic);
    v.Field("normalColor", _normalColor);
    v.Field("pressedColor", _pressedColor);
    v.Field("disabledColor", _disabledColor);
    v.Field("clickOnPress", _clickOnPress);
}

bool Button::IsInteractable() const {
    // The own flag comes first, which spares the walk up the hierarchy when it is off.
    return _interactable && CanvasGroup::Resolve(*gameObject()).interactable;
}

Color Button::CurrentTint() const {
    // Disabled wins over pressed, even while the pointer is still down.
    if (!IsInteractable()) return _disabledColor;
    return _pressed ? _pressedColor : _normalColor;
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
