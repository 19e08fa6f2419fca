// The physics world's queries (Physics forwards here): overlap spheres and rays against the
// solids in Bullet's world and, when queries hit triggers, the triggers in the layer trees.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

namespace {

// A cast with no length limit reaches this far.
constexpr float kUnlimitedReach = 1e5f;

// Kinds whose user index is a slot in _bodies, not in _colliders. The broadphase filters below
// must know the difference, because the same number means another entry in each list.
bool IsBodyKind(int kind) {
    return kind == PhysicsWorld::kBodyObject || kind == PhysicsWorld::kKinematicBodyObject ||
           kind == PhysicsWorld::kShapelessBodyObject || kind == PhysicsWorld::kCrowdBodyObject;
}

}  // namespace

// Collects the collider slots touching the query sphere.
struct PhysicsWorld::OverlapResult : btCollisionWorld::ContactResultCallback {
    // The found list belongs to the caller and is filled in place. The probe is kept so that each
    // contact can tell which of its two sides is the other object.
    const PhysicsWorld& world;
    const btCollisionObject* probe;
    uint32_t mask;
    std::vector<int>& found;

    OverlapResult(const PhysicsWorld& w, const btCollisionObject* p, uint32_t m,
                  std::vector<int>& f)
        : world(w), probe(p), mask(m), found(f) {}

    // Replaces Bullet's own group and mask test. A body can carry parts on several layers, so it
    // can't be accepted or refused as a whole here; a collider with its own object can, and is
    // spared the narrow phase when its layer is not asked for.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int kind = o->getUserIndex2();
        if (kind == kShapelessBodyObject) return false;
        if (IsBodyKind(kind)) return true;  // its parts are tested one by one below
        return world.PassesQuery(o->getUserIndex(), mask);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Bullet also reports points that are near but still apart; a positive distance is a gap,
        // zero is touching and counts.
        if (cp.getDistance() > 0.0f) return 0.0f;
        // The probe may come as either side of the pair, so the part index has to be taken from
        // the same side as the other object.
        const bool otherIsOne = w0->getCollisionObject() == probe;
        const btCollisionObject* other =
            otherIsOne ? w1->getCollisionObject() : w0->getCollisionObject();
        const int slot = world.ColliderAt(other, otherIsOne ? index1 : index0);
        // The contact points of one collider come one after the other: it is listed once.
        if (slot >= 0 && (found.empty() || found.back() != slot) && world.PassesQuery(slot, mask))
            found.push_back(slot);
        // Bullet's contact test ignores this value.
        return 0.0f;
    }
};

// Ray hits: the nearest one, or all of them.
struct PhysicsWorld::RayResult : btCollisionWorld::RayResultCallback {
    // Bullet's m_closestHitFraction starts at 1, the far end of the ray. In nearest mode each
    // accepted hit lowers it; with a list it is left alone. The reach is the ray's length in world
    // units, which turns fractions into distances.
    const PhysicsWorld& world;
    uint32_t mask;
    btVector3 from, to;
    float reach;
    std::vector<RaycastHit>* all;  // null: keep the nearest only
    RaycastHit nearest;
    bool found = false;

    RayResult(const PhysicsWorld& w, uint32_t m, const btVector3& f, const btVector3& t, float r,
              std::vector<RaycastHit>* a)
        : world(w), mask(m), from(f), to(t), reach(r), all(a) {}

    // Same filter as for overlaps: bodies pass here and their parts are checked once the hit names
    // one.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int kind = o->getUserIndex2();
        if (kind == kShapelessBodyObject) return false;
        if (IsBodyKind(kind)) return true;
        return world.PassesQuery(o->getUserIndex(), mask);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // A compound body's part comes as the "triangle index" of the hit.
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const int slot = world.ColliderAt(r.m_collisionObject, part);
        // Handing back the unchanged fraction refuses the hit without shortening the ray, so a
        // collider on an unwanted layer does not hide what lies behind it.
        if (slot < 0 || !world.PassesQuery(slot, mask)) return m_closestHitFraction;
        // Of two hits at the same fraction the one reported first stays.
        if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 normal =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A zero normal is left as it is, since normalizing it would divide by zero.
        if (normal.length2() > 0.0f) normal.normalize();
        RaycastHit hit;
        hit.point = Glm(from.lerp(to, r.m_hitFraction));
        hit.normal = Glm(normal);
        // With a reach of 50, a hit at fraction 0.2 is 10 units away.
        hit.distance = reach * r.m_hitFraction;
        hit.collider = world._colliders[std::size_t(slot)].collider;
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;  // stays 1: every hit along the whole ray
        }
        nearest = hit;
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
};
// Maps a Bullet object and part index to a collider slot, or -1 if none can be told. With parts
// {7, 9}, part 1 gives 9 and part -1 gives -1; a body with a single part gives that one whatever
// the index.
int PhysicsWorld::ColliderAt(const btCollisionObject* object, int part) const {
    const int kind = object->getUserIndex2();
    if (kind == kSolidObject || kind == kTriggerObject) return object->getUserIndex();
    if (kind != kBodyObject && kind != kKinematicBodyObject && kind != kCrowdBodyObject) return -1;
    const BodyEntry& b = _bodies[std::size_t(object->getUserIndex())];
    if (part >= 0 && std::size_t(part) < b.parts.size()) return b.parts[std::size_t(part)];
    return b.parts.size() == 1 ? b.parts[0] : -1;
}

// An entry without a collider never passes. The shift binds tighter than the mask: for layer 3 and
// mask 8, 8 >> 3 is 1, so it passes.
bool PhysicsWorld::PassesQuery(int slot, uint32_t layerMask) const {
    const ColliderEntry& e = _colliders[std::size_t(slot)];
    if (!e.collider || (e.trigger && !Physics::queriesHitTriggers)) return false;
    return (layerMask >> e.collider->gameObject()->layer() & 1u) != 0;
}
// -- queries ------------------------------------------------------------------------------------

std::size_t PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius,
                                        std::vector<Collider*>& out, uint32_t layerMask) {
    // Cleared before the radius check, so a refused query also leaves an empty list. The negated
    // comparison refuses NaN along with negative radii; zero is allowed.
    out.clear();
    if (!(radius >= 0.0f)) return 0;
    Flush();
    // The probe, its shape and the scratch list are members reused by every call, so one overlap
    // query must finish before another begins.
    _probeShape->setUnscaledRadius(radius);
    _probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre)));
    _scratchSlots.clear();
    OverlapResult result(*this, _probe.get(), layerMask, _scratchSlots);
    _world->contactTest(_probe.get(), result);
    if (Physics::queriesHitTriggers) {
        const btVector3 reach(radius, radius, radius);
        const btTransform& probePose = _probe->getWorldTransform();
        // The box only narrows the candidates: its corners lie about 1.73 radii from the centre,
        // so each shape is then tested against the sphere itself.
        _trees.ForEachInBox(layerMask, true, Bt(centre) - reach, Bt(centre) + reach, [&](int slot) {
            const btCollisionShape* shape = nullptr;
            btTransform pose;
            if (ShapeAndPose(_colliders[std::size_t(slot)], shape, pose) &&
                ShapesOverlap(*_probeShape, probePose, *shape, pose))
                _scratchSlots.push_back(slot);
        });
    }
    // Gives a result order that does not depend on Bullet's traversal. It also brings repeats of a
    // slot together, which unique needs to drop those that were not reported back to back.
    std::sort(_scratchSlots.begin(), _scratchSlots.end(), [this](int a, int b) {
        return _colliders[std::size_t(a)].order < _colliders[std::size_t(b)].order;
    });
    _scratchSlots.erase(std::unique(_scratchSlots.begin(), _scratchSlots.end()),
                        _scratchSlots.end());
    for (int slot : _scratchSlots) out.push_back(_colliders[std::size_t(slot)].collider);
    return out.size();
}

// Nearest hit along the ray. The hit pointer may be null when only the answer matters, and it is
// left untouched on a miss.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit* hit) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    Flush();
    const float reach = std::min(maxDistance, kUnlimitedReach);
    // Dividing by the length makes the direction's scale irrelevant: direction (0, 0, 2) with a
    // reach of 10 is scaled by 5 and ends 10 units ahead.
    const btVector3 from = Bt(origin), to = Bt(origin + direction * (reach / length));
    RayResult result(*this, layerMask, from, to, reach, nullptr);
    CastRay(from, to, layerMask, result);
    if (result.found && hit) *hit = result.nearest;
    return result.found;
}

// Unlike Raycast, passes the list to RayResult, so hits are gathered in the order Bullet finds
// them and sorted afterwards.
std::size_t PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance, uint32_t layerMask,
                                     std::vector<RaycastHit>& out) {
    out.clear();
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return 0;
    Flush();
    const float reach = std::min(maxDistance, kUnlimitedReach);
    const btVector3 from = Bt(origin), to = Bt(origin + direction * (reach / length));
    RayResult result(*this, layerMask, from, to, reach, &out);
    CastRay(from, to, layerMask, result);
    // Ties in distance fall back to creation order, because std::sort alone may leave equal
    // elements in any order.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->creationOrder() < b.collider->creationOrder();
    });
    return out.size();
}

// Both passes feed the same result. In nearest mode the fraction left by the solids carries over,
// so a trigger behind the nearest solid is dropped and one in front replaces it.
void PhysicsWorld::CastRay(const btVector3& from, const btVector3& to, uint32_t layerMask,
                           btCollisionWorld::RayResultCallback& result) {
    _world->rayTest(from, to, result);  // the solids
    if (!Physics::queriesHitTriggers) return;
    const btTransform start(btQuaternion::getIdentity(), from),
        end(btQuaternion::getIdentity(), to);
    // rayTestSingle does not ask needsCollision, so addSingleResult is where RayResult checks
    // these hits. Entries without a Bullet object are skipped.
    _trees.ForEachOnRay(layerMask, true, from, to, [&](int slot) {
        ColliderEntry& e = _colliders[std::size_t(slot)];
        if (e.object)
            btCollisionWorld::rayTestSingle(start, end, e.object.get(),
                                            e.object->getCollisionShape(),
                                            e.object->getWorldTransform(), result);
    });
}

}  // namespace engine
