// RectTransform: the rectangle of a UI element, kept beside its object's Transform. The
// rectangle is laid out against the parent's rectangle: the anchors are fractions of the
// parent's rectangle (equal anchors pin a point, different ones stretch), the size adds
// `sizeDelta` to the anchored span, and `anchoredPosition` places the element's pivot relative
// to the anchor point (the anchors blended by the pivot).
//
// Placement goes through the Transform: the layout writes the element's local x and y
// (anchor point + anchoredPosition; z is left alone), and the Transform's rotation and scale
// turn and size the element. Moving the Transform (a script, a shake tween) is adopted as a
// change of anchoredPosition, so both ways of moving an element agree. The top element of a
// canvas is placed by the canvas (screen space) or by its own Transform (world space).
//
// rect() is in the element's own space with the pivot at the origin; world corners follow
// from the Transform. On a screen-space canvas world units are screen pixels.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;

class RectTransform : public Component {
public:
    // -- data
    glm::vec2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 a) { _anchorMin = a; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 a) { _anchorMax = a; }
    glm::vec2 pivot() const { return _pivot; }
    void SetPivot(glm::vec2 p) { _pivot = p; }
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 s) { _sizeDelta = s; }
    // Includes any move of the Transform since the last layout.
    glm::vec2 anchoredPosition() const;
    // Moves the element at once.
    void SetAnchoredPosition(glm::vec2 p);

    void Fields(FieldVisitor& v) override;

    // -- geometry
    // The rectangle in the element's own space (pivot at the origin), in canvas units.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    // Where a screen point falls in the element's own space: through `camera` for a
    // world-space canvas, straight down the screen for a screen-space one (camera null).
    // False when the point's ray misses the element's plane.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, const Camera* camera,
                                 glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint, const Camera* camera) const;

    // The parent's RectTransform, or null at the top of a canvas.
    RectTransform* parentRect() const;

    // -- layout (the canvas calls these from its top element down)
    // Places the element in a parent whose rectangle is `parent` (in the parent's space).
    void ApplyLayout(const Rect& parent);
    // The top element of a screen-space canvas: a fixed size, placed by the canvas.
    void DriveAsCanvas(glm::vec2 size);

private:
    glm::vec2 AnchorPoint(const Rect& parent) const;

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0.0f, 0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};

    bool _placed = false;       // the layout has written the local position
    glm::vec2 _placedAt{0.0f};  // the local x, y it wrote
};

}  // namespace engine
