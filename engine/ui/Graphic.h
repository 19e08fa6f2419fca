// Graphic: the base of UI elements that draw (images and text labels): a colour, whose alpha
// fades tweens animate, and whether the element catches the pointer (raycastTarget). A graphic
// needs a RectTransform on its object for its rectangle.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/data/Fields.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    // -- data
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    void Fields(FieldVisitor& v) override;

    // -- derived
    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it, or null.
    Canvas* canvas() const;
    // The colour to draw: alpha times the canvas groups' alpha.
    Color EffectiveColor() const;
    // Whether the pointer at `screenPoint` stops at this graphic: active, a raycast target,
    // not in a group that lets the pointer through, and under the point.
    bool BlocksPointerAt(glm::vec2 screenPoint, const Camera* camera) const;

protected:
    Color _color = colors::white;
    bool _raycastTarget = true;
};

}  // namespace engine
