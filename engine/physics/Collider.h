// Collider: the base of the box, sphere and capsule colliders, the shapes an object has in the
// physics world. A solid collider is something bodies bump into; a trigger (isTrigger) pushes
// nothing and reports overlaps instead: OnTriggerEnter(other) and OnTriggerExit(other) go to
// every behaviour on each collider's own object (enabled or not, as long as the object is
// active), once when an overlap starts and once when it ends, found after each physics step.
//
// Which body a collider belongs to: the nearest enabled Rigidbody on its own object or an
// ancestor (attachedRigidbody). It then moves with that body. Without one the collider is
// static, and follows its Transform when code moves it (read before every physics step).
// The body is looked up when the collider joins the world and whenever a Rigidbody on it or
// above it joins or leaves; moving the object under another parent takes effect when the
// collider next joins. The Transform's lossy scale scales the shape (a sphere takes the
// largest axis).
//
// Trigger rules:
//   - a pair reports only when at least one side belongs to a rigid body, and never between
//     two colliders of the same body; trigger-against-trigger pairs report too;
//   - a collider is in the world while it is enabled and its object is active in the
//     hierarchy; leaving the world (disable, deactivate, destroy) sends no exit, and coming
//     back inside a volume sends a new enter;
//   - a message is delivered only while both colliders of the pair are still in the world
//     (a callback that deactivates one side stops the rest of that pair's messages).
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class btCollisionShape;

namespace engine {

class FieldVisitor;
class Rigidbody;

class Collider : public Behaviour {
public:
    // An axis-aligned box in world space.
    struct Bounds {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        glm::vec3 center() const { return (min + max) * 0.5f; }
        glm::vec3 extents() const { return (max - min) * 0.5f; }
        glm::vec3 size() const { return max - min; }
    };

    // -- data
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // The shape's centre in the object's local space.
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    void Fields(FieldVisitor& v) override;

    // -- state
    // The body this collider moves with (own or nearest ancestor's enabled Rigidbody), or null.
    Rigidbody* attachedRigidbody() const;
    // The shape's world box as the physics world holds it; empty (all zero) while the collider
    // is not in the world.
    Bounds bounds() const;

    // -- lifecycle
    Collider();
    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;
    // Makes the shape with the copy, at its object's scale then, and has the world reserve capacity
    // for it, so that a pooled object's first entry into the world makes nothing new.
    void OnDataLoaded() override;

    // -- for the physics world
    // This collider's Bullet shape at the given lossy scale, centred on its own origin (the
    // world places it at `center`). The shape last made is kept and handed out again while the
    // collider's size and the scale stay the same, so a pooled object coming back into the
    // world makes no new shape; the world holds its own reference while it uses one.
    std::shared_ptr<btCollisionShape> Shape(const glm::vec3& scale);
    // A new Bullet shape at the given lossy scale (Shape keeps and reuses it).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // What a collider takes when it joins the physics world, counted ahead for copies made
    // from data: a solid on a body is a part of the body's shape; a trigger has an object of
    // its own (outside Bullet's broadphase); a solid on no body a static object of its own.
    enum class WorldRole : uint8_t { None, BodyPart, OwnTrigger, OwnSolid };
    // Creation order: queries and trigger messages come in this order.
    uint64_t creationOrder() const { return _creationOrder; }
    // The collider's slot in the physics world, -1 while it is not in the world.
    int worldSlot() const { return _worldSlot; }
    void SetWorldSlot(int slot) { _worldSlot = slot; }

protected:
    // A size or direction changed: the kept shape is dropped, and the world rebuilds the shape
    // before the next step.
    void ShapeChanged();

private:
    bool _isTrigger = false;  // a volume that reports overlaps and pushes nothing
    glm::vec3 _center{0.0f};  // local centre of the shape

    uint64_t _creationOrder;
    int _worldSlot = -1;
    std::shared_ptr<btCollisionShape> _shape;  // the shape last made (null: none or changed since)
    glm::vec3 _shapeScale{0.0f};               // the scale it was made for
    WorldRole _expected = WorldRole::None;     // counted in the world's capacity (OnDataLoaded)
};

}  // namespace engine
