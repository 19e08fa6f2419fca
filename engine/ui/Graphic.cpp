/*
 * Works out how a graphic looks and catches the pointer from its own fields and from the objects
 * above it. Each answer is looked up afresh, so nothing here needs refreshing when a parent or
 * group changes.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("color", _color);
    v.Field("raycastTarget", _raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    // A disabled canvas does not end the search; the walk goes on upwards.
    for (const Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Color Graphic::EffectiveColor() const {
    Color c = _color;
    // Only the copy is faded, so repeated calls do not compound.
    c.a *= CanvasGroup::Resolve(*gameObject()).alpha;
    return c;
}

bool Graphic::BlocksPointerAt(glm::vec2 screenPoint, const Camera* camera) const {
    if (!_raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsScreenPoint(screenPoint, camera)) return false;
    return CanvasGroup::Resolve(*gameObject()).blocksRaycasts;
}

}  // namespace engine
