/*
 * Holds a box's edge lengths and builds the Bullet shape from them; a new size, set by code or
 * read from data, is announced through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(BoxCollider)

void BoxCollider::SetSize(const glm::vec3& size) {
    if (_size == size) return;
    _size = size;
    ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("size", _size);
    // Written as a negated "all at least 0" so that NaN is rejected too.
    if (v.reading() && !glm::all(glm::greaterThanEqual(_size, glm::vec3(0.0f))))
        v.Reject("size", "expected sizes of 0 or more");
    if (v.reading()) ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    // Bullet takes half extents, and abs allows mirrored scales: size 10 at scale -2 gives 10.
    const glm::vec3 half = 0.5f * glm::abs(_size * scale);
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps its margin inside the box: a thin box needs a thinner margin.
    const float thinnest = std::min({half.x, half.y, half.z});
    if (thinnest < 2.0f * box->getMargin()) box->setMargin(0.5f * thinnest);
    return box;
}

}  // namespace engine
