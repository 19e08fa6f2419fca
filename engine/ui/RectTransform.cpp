/*
 * Places a UI rectangle relative to its parent's and converts screen points into its local space.
 * Sizes are computed on demand by walking up through the parents, while positions are written to
 * the Transform by ApplyLayout. That method remembers where it put the object, so a later direct
 * move of the Transform can be told apart and kept as part of the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/view/Camera.h"

namespace engine {

STORMLANE_COMPONENT(RectTransform)

void RectTransform::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v.Field("anchorMin", _anchorMin);
    v.Field("anchorMax", _anchorMax);
    v.Field("pivot", _pivot);
    v.Field("anchoredPosition", _anchoredPosition);
    v.Field("sizeDelta", _sizeDelta);
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    glm::vec2 size = _sizeDelta;
    if (const RectTransform* parent = parentRect()) {
        // Spread anchors add a share of the parent's size: under a parent 800 wide, anchors 0 to 1
        // with a sizeDelta of -20 give 780.
        size += parent->rect().size() * (_anchorMax - _anchorMin);
    } else if (const Canvas* canvas = gameObject()->GetComponent<Canvas>();
               canvas && canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay) {
        size = canvas->canvasSize();
    }
    // The pivot is the local origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorPoint(const Rect& parent) const {
    // The pivot also chooses the point between the anchors: for a parent from -400 to 400, anchors
    // 0 to 1 and pivot 0.25 give -200.
    return parent.min() + parent.size() * glm::mix(_anchorMin, _anchorMax, _pivot);
}

glm::vec2 RectTransform::anchoredPosition() const {
    if (!_placed) return _anchoredPosition;
    // Counts a move made since the last layout without storing it; ApplyLayout does the storing.
    return _anchoredPosition + (glm::vec2(transform()->localPosition()) - _placedAt);
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    _anchoredPosition = p;
    // Without a parent rectangle the value is only stored and the Transform stays where it is.
    if (const RectTransform* parent = parentRect()) {
        _placed = false;  // the old placement no longer counts as a move
        ApplyLayout(parent->rect());
    }
}

void RectTransform::ApplyLayout(const Rect& parent) {
    Transform* t = transform();
    const glm::vec3 local = t->localPosition();
    // A move of the Transform since the last layout becomes part of anchoredPosition.
    if (_placed) _anchoredPosition += glm::vec2(local) - _placedAt;
    const glm::vec2 xy = AnchorPoint(parent) + _anchoredPosition;
    t->SetLocalPosition({xy.x, xy.y, local.z});
    // Must match the position just set, or the next layout would take the difference for a move.
    // Placed at x 100 and then moved to 130, the object gains 30 in anchoredPosition once.
    _placedAt = xy;
    _placed = true;
}

void RectTransform::DriveAsCanvas(glm::vec2 size) {
    _anchorMin = _anchorMax = glm::vec2(0.0f);
    _pivot = glm::vec2(0.5f);
    _sizeDelta = size;
    // With both anchors at the corner and a centred pivot, half the size puts the lower-left
    // corner at the origin: 800x600 is centred on (400, 300).
    _anchoredPosition = size * 0.5f;
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    const Rect r = rect();
    const Transform* t = transform();
    // Corners go bottom-left, top-left, top-right, bottom-right, as seen in local space.
    corners[0] = t->TransformPoint({r.xMin(), r.yMin(), 0.0f});
    corners[1] = t->TransformPoint({r.xMin(), r.yMax(), 0.0f});
    corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0.0f});
    corners[3] = t->TransformPoint({r.xMax(), r.yMin(), 0.0f});
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, const Camera* camera,
                                            glm::vec2& local) const {
    // On a screen-space canvas world x, y are pixels: the point's ray runs straight along z.
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint)
                           : Ray(glm::vec3(screenPoint, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::mat4 m = transform()->localToWorldMatrix();
    const glm::vec3 origin(m[3]);
    const glm::vec3 normal = glm::cross(glm::vec3(m[0]), glm::vec3(m[1]));
    const float facing = glm::dot(ray.direction, normal);
    // The ray runs along the plane, or the object is scaled flat in x or y, so there is no single
    // hit point.
    if (std::abs(facing) < 1e-12f) return false;
    const float distance = glm::dot(origin - ray.origin, normal) / facing;
    if (camera && distance < 0.0f) return false;  // behind the camera
    const glm::vec4 p = glm::inverse(m) * glm::vec4(ray.GetPoint(distance), 1.0f);
    local = {p.x, p.y};
    // A z scale of 0 passes the test above but leaves the matrix without an inverse, which shows
    // up here as non-finite numbers.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint, const Camera* camera) const {
    glm::vec2 local;
    return ScreenPointToLocalPoint(screenPoint, camera, local) && rect().Contains(local);
}

}  // namespace engine
