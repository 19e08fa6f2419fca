// Trigger pairs and their messages: every collider's box in the layer trees, the search for
// overlapping pairs among the layers that see each other (an exact shape test for each
// candidate), and OnTriggerEnter / OnTriggerExit from the difference with the last step's pairs.
#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

using namespace physics_world;

// -- the layer trees' boxes ---------------------------------------------------------------------

bool PhysicsWorld::ShapeAndPose(const ColliderEntry& e, const btCollisionShape*& shape,
                                btTransform& pose) const {
    if (e.object) {
        shape = e.object->getCollisionShape();
        pose = e.object->getWorldTransform();
        return true;
    }
    if (e.body < 0 || e.child < 0) return false;
    const BodyEntry& b = _bodies[std::size_t(e.body)];
    if (std::size_t(e.child) >= b.shapes.size()) return false;
    // A body of one shape: the one it collides with (its copy beside the body).
    shape = b.compound ? b.shapes[std::size_t(e.child)].get() : b.body->getCollisionShape();
    pose = b.body->getWorldTransform();
    if (b.compound) pose = pose * b.compound->getChildTransform(e.child);
    return true;
}

void PhysicsWorld::PlaceLeaf(int slot) {
    ColliderEntry& e = _colliders[std::size_t(slot)];
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    if (!ShapeAndPose(e, shape, pose)) {
        _trees.Remove(e.leaf);
        return;
    }
    const int layer = e.layer;
    // A collider that has not moved keeps its box (a crowd at rest costs nothing here).
    const bool moved = !(pose == e.leafPose);
    e.leafShape = shape;
    e.leafPose = pose;
    const bool onBody = e.body >= 0;
    if (e.leaf.node && e.leaf.layer == layer && e.leaf.onBody == onBody && !moved) return;
    btVector3 lo, hi;
    shape->getAabb(pose, lo, hi);
    _trees.Place(e.leaf, slot, layer, e.trigger, onBody, lo, hi);
}
// -- trigger pairs ------------------------------------------------------------------------------

void PhysicsWorld::FindTriggerPairs() {
    _currentPairs.clear();
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        if (i + kFetchAhead < _colliders.size())
            if (const btCollisionObject* ahead = _colliders[i + kFetchAhead].object.get())
                __builtin_prefetch(&ahead->getWorldTransform());
        const ColliderEntry& e = _colliders[i];
        if (e.collider && !e.pending) PlaceLeaf(int(i));
    }
    const auto consider = [this](int triggerSlot, int otherSlot) {
        AddPairIfOverlapping(triggerSlot, otherSlot);
    };
    const uint32_t triggerLayers = _trees.triggerLayers();
    for (int a = 0; a < 32; ++a) {
        if (!(triggerLayers >> a & 1u)) continue;
        const uint32_t seen = _matrix.sees[std::size_t(a)];
        const uint32_t solids = seen & _trees.solidLayers();
        for (int b = 0; b < 32; ++b)
            if (solids >> b & 1u) _trees.ForEachPair(a, b, false, consider);
        // Two trigger layers once each (a <= b), when each one sees the other.
        const uint32_t triggers = seen & triggerLayers & ~((1u << a) - 1u);
        for (int b = a; b < 32; ++b)
            if ((triggers >> b & 1u) && _matrix.Sees(b, a))
                _trees.ForEachPair(a, b, true, consider);
    }
    std::sort(_currentPairs.begin(), _currentPairs.end());
    _currentPairs.erase(std::unique(_currentPairs.begin(), _currentPairs.end()),
                        _currentPairs.end());
    ReservePairs(_currentPairs.capacity());  // the lists swap: keep their capacity alike
}

void PhysicsWorld::ReservePairs(std::size_t pairs) {
    // Capacity for as many pairs as there are colliders, at least: the lists then stop growing
    // once the scene is built, rather than at every new high of overlaps during play.
    if (pairs <= _previousPairs.capacity() && pairs <= _currentPairs.capacity()) return;
    pairs = std::max({pairs, 2 * _previousPairs.capacity(), std::size_t(64)});
    _previousPairs.reserve(pairs);
    _currentPairs.reserve(pairs);
    _events.reserve(2 * pairs);
}

void PhysicsWorld::AddPairIfOverlapping(int ca, int cb) {
    const ColliderEntry& ea = _colliders[std::size_t(ca)];
    const ColliderEntry& eb = _colliders[std::size_t(cb)];
    // A body on one side at least, never two colliders of one body.
    if (ea.body < 0 && eb.body < 0) return;
    if (ea.body == eb.body) return;
    // Both boxes were placed in this step's search, from the shapes and poses kept with them.
    if (!ShapesOverlap(*ea.leafShape, ea.leafPose, *eb.leafShape, eb.leafPose)) return;
    if (ea.order < eb.order)
        _currentPairs.push_back({ea.order, eb.order, ca, cb, ea.generation, eb.generation});
    else
        _currentPairs.push_back({eb.order, ea.order, cb, ca, eb.generation, ea.generation});
}

bool PhysicsWorld::IsCurrent(int slot, uint32_t generation) const {
    const ColliderEntry& e = _colliders[std::size_t(slot)];
    return e.collider && !e.pending && e.generation == generation;
}

void PhysicsWorld::SendTriggerMessages() {
    // Both lists are sorted: walk them together. Pairs that ended first, then pairs that began.
    _events.clear();
    for (int pass = 0; pass < 2; ++pass) {
        const bool enters = pass == 1;
        std::size_t i = 0, j = 0;
        while (i < _previousPairs.size() || j < _currentPairs.size()) {
            if (j == _currentPairs.size() ||
                (i < _previousPairs.size() && _previousPairs[i] < _currentPairs[j])) {
                const TriggerPair& p = _previousPairs[i++];
                // A collider that left the world meanwhile ends its overlaps silently.
                if (!enters && IsCurrent(p.slotA, p.genA) && IsCurrent(p.slotB, p.genB))
                    _events.push_back({p, false});
            } else if (i == _previousPairs.size() || _currentPairs[j] < _previousPairs[i]) {
                if (enters) _events.push_back({_currentPairs[j], true});
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
    }
    _previousPairs.swap(_currentPairs);
    for (std::size_t k = 0; k < _events.size(); ++k) {
        const TriggerEvent ev = _events[k];
        Deliver(ev.pair.slotA, ev.pair.genA, ev.pair.slotB, ev.pair.genB, ev.enter);
        Deliver(ev.pair.slotB, ev.pair.genB, ev.pair.slotA, ev.pair.genA, ev.enter);
    }
}

void PhysicsWorld::Deliver(int slot, uint32_t gen, int otherSlot, uint32_t otherGen, bool enter) {
    // Callbacks may disable, deactivate or add colliders and components: everything is looked
    // up again before each call.
    for (std::size_t i = 0;; ++i) {
        if (!IsCurrent(slot, gen) || !IsCurrent(otherSlot, otherGen)) return;
        Collider* self = _colliders[std::size_t(slot)].collider;
        Collider* other = _colliders[std::size_t(otherSlot)].collider;
        const auto& components = self->gameObject()->components();
        if (i >= components.size()) return;
        Behaviour* b = components[i]->AsBehaviour();
        if (!b) continue;
        if (enter)
            b->OnTriggerEnter(*other);
        else
            b->OnTriggerExit(*other);
    }
}

}  // namespace engine
