// Rigidbody: puts its object under the physics world's control. A dynamic body is moved by
// gravity, forces and collisions, and after every physics step its pose is written to its
// Transform; a kinematic body (isKinematic) is moved only by code (MovePosition, or its
// Transform) and pushes dynamic bodies out of its way without being pushed back.
//
// The body's shape is made of the solid colliders on its object and on descendants that have
// no nearer Rigidbody; its centre of mass is the object's origin. Trigger colliders in the
// same place move with it. Code that moves the Transform of a body teleports it at the next
// step (keeping its velocity); MovePosition moves a kinematic or crowd body smoothly over the
// next step (it pushes what is in the way) and teleports a dynamic one there.
//
// Moves asked for between two steps add up. Each MovePosition is a move by the way from where
// the body is (its Transform) to the position given, and the next step carries the body along
// the sum of the moves asked for since the last one. Frames come at their own pace and several
// may fall between two steps (or none), while the simulated pose moves only with the steps: a
// body moved every frame by `position() + velocity * Time::deltaTime()` so travels exactly
// velocity x time, whatever the frame rate and however frames fall on steps. Code that sends a
// body to a fixed point asks once per step (FixedUpdate) or sets the Transform.
//
// Data:
//   { "type": "Rigidbody", "mass": 2, "drag": 0, "angularDrag": 0.05, "useGravity": true,
//     "isKinematic": false, "crowd": false, "freezePosition": [false, false, false],
//     "freezeRotation": [true, false, true] }
// freezePosition / freezeRotation are per world axis [x, y, z]: a frozen axis takes no
// velocity (linear or angular) from forces, impulses or contacts.
//
// Forces (ForceMode, as the usual engines define them):
//   Force          newtons, acts over the next step:   dv = F * dt / mass
//   Acceleration   acts over the next step:            dv = a * dt
//   Impulse        at once:                            dv = J / mass
//   VelocityChange at once:                            dv = v
// Forces added during a frame act on the next physics step and are then cleared. Kinematic
// bodies and bodies not in the world (object inactive) ignore forces.
//
// A crowd body ("crowd": true; a horde's mobs) keeps a dynamic body's rules at a fraction of
// its cost. The engine moves it instead of Bullet: forces, impulses, gravity, drag and frozen
// axes change its velocity by the formulas above, MovePosition carries it over the next step
// as it does a kinematic body, and crowd bodies that overlap are pushed apart (the depth
// shared in inverse proportion to their masses, the speed at which they close taken out)
// without ever meeting in Bullet. Against other bodies it is a solid Bullet finds: queries
// and ray casts hit it, triggers see it, and where it overlaps a dynamic body (the hero) the
// two are pushed apart by the same mass-weighted rule; static solids and kinematic bodies
// push it out without moving. A crowd body takes no torque and turns only by code
// (MoveRotation, its Transform). Made kinematic (a dying mob), it stops taking forces and
// pushes, and stays an obstacle that other crowd bodies and dynamic bodies are pushed off,
// as any kinematic body; the switch either way is cheap (the body is not rebuilt).
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"

class btRigidBody;

namespace engine {

class FieldVisitor;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
public:
    // -- data
    float mass() const { return _mass; }
    void SetMass(float mass);  // clamped to at least 1e-7
    // Linear drag: each step the velocity shrinks by drag * step time (0: none).
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool isCrowd() const { return _crowd; }
    void SetCrowd(bool crowd);
    glm::bvec3 freezePosition() const { return _freezePosition; }
    void SetFreezePosition(glm::bvec3 axes);
    glm::bvec3 freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(glm::bvec3 axes);
    void SetFreezeRotation(bool all) { SetFreezeRotation(glm::bvec3(all)); }

    void Fields(FieldVisitor& v) override;

    // -- state (world space)
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    // The body's pose: its object's world pose (written to the Transform after each step).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Teleports the body and its Transform at once.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    // Moves the body by (position - its position now) at the next physics step, added to the
    // other moves asked for before that step (see above): a kinematic or crowd body travels
    // there during the step, a dynamic one is placed there. Of MoveRotation the last call
    // before the step wins (a turn is a facing, not an amount).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // -- forces
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`, of `explosionForce` at the centre falling linearly
    // to zero at `explosionRadius` (a radius of 0 or less: no falloff), along the direction
    // from the explosion to the body's centre of mass (straight up when they coincide).
    // `upwardsModifier` lowers the explosion point by that much for the direction only, which
    // lifts the push. Beyond the radius nothing happens. The mode says how it acts, as for
    // AddForce: the default Force acts over the next step (dv = F * falloff * dt / mass).
    void AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition,
                           float explosionRadius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // -- lifecycle
    Rigidbody();
    ~Rigidbody() override;
    // A copy made from data (pooled objects are made when their level loads, long before they
    // first join the world): its Bullet body is made now, and the world readies an entry for it.
    void OnDataLoaded() override;
    void OnEnable() override;
    void OnDisable() override;

    // -- for the physics world
    // Its Bullet body: while the body is in the world, the copy the world keeps with the other
    // bodies of its step (LendBody); otherwise its own.
    btRigidBody& body();
    // While it is in the world its Bullet body lives in `storage` the world keeps next to
    // the other bodies of its step: every pass of a step then walks them in memory order,
    // where the components' own bodies lie scattered among the rest of their objects (a pool
    // of thousands of mobs). LendBody copies the body there; TakeBodyBack copies it back
    // again and ends the lent one. Both only while the body is out of Bullet's world.
    void LendBody(void* storage);
    void TakeBodyBack();
    // The world's mark for the body while it is in the world (Transform::SetChangeMark):
    // MovePosition and MoveRotation set kMoveMark in it. Null: none.
    static constexpr uint8_t kMoveMark = 2;
    void SetChangeMark(uint8_t* mark);
    int worldSlot() const { return _worldSlot; }
    void SetWorldSlot(int slot) { _worldSlot = slot; }
    // Mass, inertia, damping, gravity and axis locks onto the Bullet body (`inertia` from the
    // shape; `stepSeconds` converts drag into Bullet's damping).
    void ApplyBodySettings(const glm::vec3& inertia, float stepSeconds);
    void SetStepSeconds(float stepSeconds);
    // A pose asked for by MovePosition / MoveRotation, taken by the world at the next step:
    // the position is where the Transform is then plus the moves asked for since the last one.
    struct PendingMove {
        bool position = false;
        bool rotation = false;
        glm::vec3 targetPosition{0.0f};
        glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    PendingMove TakePendingMove();
    // A crowd body's motion, which the world integrates: its velocity, and the force (newtons)
    // added since the last step.
    struct CrowdMotion {
        glm::vec3 velocity{0.0f};
        glm::vec3 force{0.0f};
    };
    CrowdMotion& crowdMotion() { return _crowdMotion; }
    // Asks the processor for the move and motion a step reads, ahead of a pass over many bodies.
    void Prefetch() const {
        __builtin_prefetch(&_mass);
        __builtin_prefetch(&_pendingMove);
        __builtin_prefetch(&_crowdMotion);
    }
    // 1 on the axes forces and pushes may move the body along, 0 on frozen ones.
    glm::vec3 freeAxes() const;

private:
    bool inWorld() const { return _worldSlot >= 0; }
    const btRigidBody& current() const { return _lent ? *_lent : *_body; }  // made: _body
    void SettingsChanged();  // mass, kinematic switch: the world rebuilds the body
    void ApplyDampingAndLocks();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _crowd = false;
    glm::bvec3 _freezePosition{false};
    glm::bvec3 _freezeRotation{false};

    std::unique_ptr<btRigidBody> _body;  // made on first use, lives as long as the component
    btRigidBody* _lent = nullptr;        // the world's copy while it is in the world
    uint8_t* _changes = nullptr;         // the world's mark for it, while it is in the world
    glm::vec3 _inertia{0.0f};
    float _stepSeconds = 0.02f;
    PendingMove _pendingMove;
    glm::vec3 _pendingTravel{0.0f};  // the sum of the moves asked for since the last step
    CrowdMotion _crowdMotion;
    int _worldSlot = -1;
    bool _expected = false;  // counted in the world's ready entries (OnDataLoaded)
};

}  // namespace engine
