// PhysicsWorld: the engine system that keeps one Bullet world in step with the scene's
// Rigidbody and Collider components, runs the physics step and sends trigger messages.
//
// One fixed step (FixedStep, after FixedUpdate), its phases in the order they run; FixedStep's
// calls carry the same numbers:
//   phase                   function                          file
//   1. join and rebuild     Flush                             PhysicsWorldBuild.cpp
//   2. pull                 NoteLayerChanges, PullBodies,     PhysicsWorldStep.cpp
//                           PullColliders, Flush
//   3. trigger search       FindTriggerPairs                  PhysicsWorldTriggers.cpp
//   4. crowd step           StepCrowd                         PhysicsWorldCrowd.cpp
//   5. Bullet step          stepSimulation                    ReservingDynamicsWorld.cpp, Bullet
//   6. crowd against bodies SeparateCrowdFromBodies           PhysicsWorldCrowd.cpp
//   7. push                 PushBodies                        PhysicsWorldStep.cpp
//   8. trigger messages     SendTriggerMessages               PhysicsWorldTriggers.cpp
//   drawing (each frame)    BeforeDraw                        PhysicsWorldStep.cpp
// Outside the step: creation, settings, components joining and leaving (PhysicsWorld.cpp), the
// colliders' own objects (PhysicsWorldBuild.cpp), queries (PhysicsWorldQueries.cpp), capacity
// reserved for pooled copies (PhysicsWorldReserve.cpp), helpers the files share
// (PhysicsWorldInternal.h).
//
// What each phase does:
//   1. colliders and bodies enabled since the last step join the world, changed bodies are
//      rebuilt (shape, mass, kinematic switch);
//   2. Transforms are read: a body whose Transform code has moved is teleported there, a
//      pending MovePosition is applied, colliders follow their objects (static ones their
//      own Transform, the others their body); shapes whose scale changed are made again;
//   3. trigger overlaps are found at the poses the step starts from, where Bullet finds the
//      contacts;
//   4. crowd bodies (Rigidbody "crowd") are moved by the engine: their velocities from
//      forces, gravity and drag, then overlapping crowd bodies are pushed apart
//      (CrowdSeparation);
//   5. one Bullet step of dt (gravity, forces added since the last step, contacts);
//   6. crowd bodies and the other bodies they touch are pushed apart by Bullet's contacts;
//   7. every body's pose is written to its Transform;
//   8. the trigger overlaps of phase 3 are compared with those of the last step: every pair
//      that stopped overlapping gets OnTriggerExit, then every new pair OnTriggerEnter, pairs
//      in creation order of their colliders, each pair's older collider's object first.
// Drawing (BeforeDraw): physics runs at 50 steps a second and frames come at their own pace,
// so each body's Transform gets a draw correction that places it, and everything under it,
// between its last two step poses for the frame's time (Transform::drawMatrix). The
// simulated pose stays in the Transform for game code, queries and the state snapshot.
//
// Which colliders meet is the layer matrix's (LayerMatrix, from the physics settings):
// solids reach Bullet's broadphase with their layer as filter group and the layers they
// touch as mask. Triggers are not in the Bullet world at all: every collider has a box in
// the layer trees (LayerTrees), trigger pairs come from colliding the trees of a trigger
// layer and of each layer it sees, and each candidate pair gets an exact shape test
// (ShapesOverlap), never a contact manifold.
//
// How components map onto Bullet:
//   - a Rigidbody is a btRigidBody. With one solid collider the body is that collider's shape
//     placed where the collider is (the centre of mass is the shape's centre); with several,
//     a compound of them around the object's origin; with none, a shapeless body that meets
//     nothing but still carries its triggers; a crowd body is a kinematic Bullet body
//     that never pairs with another crowd body, whose contacts push nothing in Bullet's
//     solver (the world resolves them, mass-weighted) until it is made kinematic;
//   - a trigger, and every collider without a body, is its own btCollisionObject that
//     pushes nothing (triggers, kept out of the Bullet world) or is static (solids), moved
//     to its place before each step.
// Every body stays awake (no sleeping), so the same inputs give the same steps. Components
// reach the world through Runtime::Current().System<PhysicsWorld>().
// Pooled objects leave and come back all the time: freed entries keep their lists, colliders
// keep their shapes (Collider::Shape) and leaving triggers leave their Bullet objects for the
// next ones, so coming back makes nothing new on the heap.
// Where the step's data lies: a horde's components lie scattered among the rest of their
// objects, over a pool several times what is in play. So a body in the world has its Bullet
// body in the world's own storage for its slot (the slots in use lie together), and a
// collider's own object lies in the world's storage too; each keeps beside it a copy of its
// shape when that is a plain one (capsule, ball, box). A step's passes then read a body, its
// shape and its box from memory in order.
// What a horde at rest costs: step 2 reads no Transform or Rigidbody that nothing changed.
// Each body's entry has a mark that its Transform (Transform::SetChangeMark) and its
// Rigidbody's moves set; a collider on another object than its body's watches its own
// Transform the same way (the first collider of an object does; others read it each step).
// A pass clears a mark before it reads, and reading refreshes the Transform, so that a later
// change of it or of any object above it marks it again. Of a body that moved or turned, its
// colliders read their Transforms again only if its scale changed (a walking horde's
// detection volumes stay where they are on their mobs).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CrowdSeparation.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/LayerTrees.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ReservingDynamicsWorld.h"
#include "engine/physics/ReservingSolver.h"

namespace engine {

class Rigidbody;
class Transform;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // -- the frame
    void FixedStep(float dt) override;
    // Each body is drawn between the pose its last step began from and the one it ended at,
    // `stepFraction` of the way; one moved by code since is drawn where it is.
    void BeforeDraw(float stepFraction) override;

    // -- settings
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);
    // The length of the last step (the fixed step before the first one).
    float stepSeconds() const { return _stepSeconds; }
    // Which layers touch and which triggers see which (read from the physics settings when
    // the world is made; setting it drops the pairs it rules out).
    const LayerMatrix& layerMatrix() const { return _matrix; }
    void SetLayerMatrix(const LayerMatrix& matrix);

    // -- components joining and leaving (called from their OnEnable / OnDisable)
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);  // size, centre or trigger flag
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodyChanged(Rigidbody& rb);  // mass or kinematic switch
    // Rigidbodies made from data (+1) or destroyed (-1): the world keeps an entry ready for
    // each, and capacity in Bullet's memory and lists for it, so that a pooled body joining in
    // play takes what it needs without growing anything.
    void ExpectBodies(int change);
    // The same for Colliders: the world's lists have capacity for all of them, and each has
    // what it takes as `role` says (its box in the layer trees, its own object ready, that
    // object's place in Bullet's broadphase).
    void ExpectColliders(int change, Collider::WorldRole role);
    Rigidbody* AttachedBody(const Collider& c) const;
    Collider::Bounds BoundsOf(const Collider& c);
    // Places the body where its Transform is, now (Rigidbody::SetPosition).
    void TeleportBody(Rigidbody& rb);
    // The body's centre of mass in the world (its Transform's origin until it has a shape).
    glm::vec3 CentreOfMass(Rigidbody& rb);
    // Brings colliders and bodies enabled or changed since the last step into the world.
    void Flush();

    // -- queries (Physics forwards here)
    std::size_t OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                              uint32_t layerMask);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 uint32_t layerMask, RaycastHit* hit);
    std::size_t RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, std::vector<RaycastHit>& out);
    void SyncTransforms();

    // -- inspection (tests, benchmarks)
    btDiscreteDynamicsWorld& bulletWorld() { return *_world; }
    int collisionObjectCount() const { return _world->getNumCollisionObjects(); }

    // What a btCollisionObject stands for (its user index 2).
    enum ObjectKind : int {
        kBodyObject = 1,           // a dynamic body with a shape
        kKinematicBodyObject = 2,  // a kinematic body with a shape
        kShapelessBodyObject = 3,  // a body without solid colliders: meets nothing
        kSolidObject = 4,          // a static solid collider
        kTriggerObject = 5,        // a trigger (static, or moving with a body)
        kCrowdBodyObject = 6,      // a crowd body with a shape (kinematic or not)
    };

private:
    // Storage for a copy of one of the plain shapes (a capsule, a ball, a box) that most colliders
    // have: kept beside the Bullet object that collides with it, so that the passes of a step
    // read both from one place rather than from the collider's own, made with its component.
    struct InlineShape {
        // What the object collides with: a copy of `shape` made here when it is exactly a
        // plain one, else `shape` itself. The copy made before ends.
        btCollisionShape* Take(btCollisionShape& shape);
        void Drop();  // ends the copy, if there is one
        alignas(16) unsigned char bytes[std::max({sizeof(btCapsuleShape), sizeof(btSphereShape),
                                                  sizeof(btBoxShape)})];
        btCollisionShape* copy = nullptr;  // made in `bytes`, or null
    };
    // Storage for a collider's own object (a trigger's, a static solid's) and its shape's copy,
    // a whole number of cache lines.
    struct alignas(64) ObjectStorage {
        unsigned char object[sizeof(btCollisionObject)];
        InlineShape shape;
    };
    // An own object ends in its storage, which goes back to the world's free storage.
    struct StorageReturn {
        StorageReturn() noexcept : freeStorage(nullptr) {}
        explicit StorageReturn(std::vector<ObjectStorage*>* free) noexcept : freeStorage(free) {}
        void operator()(btCollisionObject* object) const;
        std::vector<ObjectStorage*>* freeStorage;
    };
    using OwnObject = std::unique_ptr<btCollisionObject, StorageReturn>;
    static ObjectStorage& StorageOf(btCollisionObject& ownObject);
    // The entries keep what the steps read and what rarely changes (the object's Transform and
    // layer, the collider's centre, the body's kinematic switch), so that a step reads few
    // separate objects per body and per collider.
    struct ColliderEntry {
        Collider* collider = nullptr;    // null: a free slot
        Transform* transform = nullptr;  // its object's
        glm::vec3 center{0.0f};          // Collider::center as it joined
        uint32_t generation = 0;         // bumped when the slot is freed
        uint64_t order = 0;              // the collider's creation order
        bool pending = true;             // waits for the next flush to join the world
        bool trigger = false;            // as it joined
        int body = -1;                   // the body entry it moves with, -1: static
        int child = -1;                  // its part of the body's shape (solids on a body)
        // Its object's layer as last read (an own solid joined the Bullet world with it).
        int layer = 0;
        LayerTrees::Leaf leaf;  // its box in the layer trees
        // The shape and pose its box was last placed for: this step's in the trigger pair
        // search, which reads them from here rather than from Bullet's objects.
        const btCollisionShape* leafShape = nullptr;
        btTransform leafPose = btTransform::getIdentity();
        glm::vec3 scale{1.0f};  // the lossy scale its shape was made for
        btTransform local =
            btTransform::getIdentity();           // its place in the body's frame (on a body)
        std::shared_ptr<btCollisionShape> shape;  // own shape (triggers, static solids)
        OwnObject object;                         // own object (triggers, static solids)
        // Off its body's own object: what changed on its Transform since PullColliders last
        // looked, while it watches it (WatchCollider; the first collider of an object does).
        uint8_t changes = kAllChanges;
        bool watching = false;
    };
    // Storage for a slot's Bullet body and, beside it, a copy of the shape of a body made of
    // one plain shape: a whole number of cache lines.
    struct alignas(64) BodyStorage {
        unsigned char body[sizeof(btRigidBody)];
        InlineShape shape;
    };
    struct BodyEntry {
        Rigidbody* rb = nullptr;         // null: a free slot
        Transform* transform = nullptr;  // its object's
        btRigidBody* body = nullptr;     // its Bullet body (Rigidbody::body)
        BodyStorage* storage = nullptr;  // where the slot keeps its body (Rigidbody::LendBody)
        uint32_t generation = 0;
        bool inWorld = false;
        bool kinematic = false;      // Rigidbody::isKinematic as it was built or last told
        bool dirty = true;           // rebuild before the next step or query
        bool fresh = true;           // never built: take the pose from the Transform
        bool drawCorrected = false;  // its Transform holds a draw correction BeforeDraw set
        // What changed since PullBodies last looked: its Transform (Transform::kChangeMark) or
        // a move asked of it (Rigidbody::kMoveMark). Both point here while it is in the world
        // (WatchBody), so that a body at rest is passed over without reading either.
        uint8_t changes = kAllChanges;
        // What the last pull found marked, and kScaleChanged if its object's scale changed
        // (read by PullColliders).
        uint8_t pulledChanges = kAllChanges;
        glm::vec3 pulledScale{std::numeric_limits<float>::quiet_NaN()};  // as the last pull read
        std::vector<int> colliders;  // every collider entry moving with it, as they joined
        std::vector<int> parts;      // collider entry of each shape part (compound child)
        std::vector<std::shared_ptr<btCollisionShape>> shapes;
        std::unique_ptr<btCompoundShape> compound;
        btTransform offset = btTransform::getIdentity();       // object frame -> body frame
        btTransform objectFrame = btTransform::getIdentity();  // the object's pose this step
        btTransform drawFrom = btTransform::getIdentity();     // its pose when the step began
        int layer = 0;                   // the layer it joined the Bullet world with
        glm::vec3 syncedPosition{0.0f};  // the Transform pose last read or written
        glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
        btTransform syncedFrame = btTransform::getIdentity();  // objectFrame at that pose
        // -- a crowd body (moved by the engine)
        bool crowd = false;             // built as one
        glm::vec3 crowdCentre{0.0f};    // its shape's centre in the body frame
        glm::vec3 crowdHalfAxis{0.0f};  // half its capsule's axis in the body frame (0: a ball)
        float crowdRadius = -1.0f;      // < 0: no shape, never separated
        glm::vec3 crowdRest{0.0f};      // its position after the last step
        bool crowdPushed = true;        // pushed in the last step: looks around in the next
        int crowdMember = -1;           // its index among this step's crowd members
    };
    struct TriggerPair {
        uint64_t orderA, orderB;  // orderA < orderB
        int slotA, slotB;
        uint32_t genA, genB;
        // By the colliders' creation orders, then where they are (a collider that left the
        // world and joined it again is another pair). Inline: the step sorts its pairs.
        bool operator<(const TriggerPair& o) const {
            if (orderA != o.orderA) return orderA < o.orderA;
            if (orderB != o.orderB) return orderB < o.orderB;
            return std::tie(slotA, genA, slotB, genB) < std::tie(o.slotA, o.genA, o.slotB, o.genB);
        }
        bool operator==(const TriggerPair& o) const {
            return orderA == o.orderA && orderB == o.orderB && slotA == o.slotA && genA == o.genA &&
                   slotB == o.slotB && genB == o.genB;
        }
    };
    struct TriggerEvent {
        TriggerPair pair;
        bool enter;
    };
    struct OverlapFilter;
    struct OverlapResult;
    struct RayResult;

    static constexpr uint8_t kAllChanges = 0xff;    // every mark: look at it all
    static constexpr uint8_t kScaleChanged = 0x80;  // beside the marks, in pulledChanges

    // -- creation, joining and leaving (PhysicsWorld.cpp)
    void AddBodyEntries(std::size_t count);
    // Storage for a new slot's Bullet body (`stillToCome`: slots being made with it, this one
    // included).
    BodyStorage* NewBodyStorage(std::size_t stillToCome);
    void FreeColliderSlot(int slot);
    void MarkBodyDirty(int bodySlot);
    // Points the body's Transform and Rigidbody at its entry's mark (null: at none).
    void WatchBody(BodyEntry& b, bool watch);
    // -- building (PhysicsWorldBuild.cpp)
    int FindBodyFor(const Collider& c) const;
    void ResolvePending(int slot);
    void MakeOwnObject(int slot);
    OwnObject NewOwnObject();
    void JoinBulletWorld(btCollisionObject& object, int layer);
    void LeaveBulletWorld(btCollisionObject& object);
    void Detach(int slot);
    void Rebuild(int bodySlot);
    // A collider's frame in its body's frame (attached) or in the world (static), and the
    // lossy scale its shape takes.
    void ColliderFrame(const ColliderEntry& e, btTransform& frame, glm::vec3& scale) const;
    // -- capacity reserved ahead (PhysicsWorldReserve.cpp)
    void ReserveForBodies(int change);
    void ReserveForColliders(int change, Collider::WorldRole role);
    void ReserveBulletLists();
    void ReserveSlotLists();
    // -- the step: pull, push, before-draw (PhysicsWorldStep.cpp)
    // Whether any object's layer changed since the entries' layers were last read.
    void NoteLayerChanges();
    // Ask for the Transform (and Rigidbody) of the entry a few places ahead of a pass
    // (`onlyChanged`: only if it has changes marked, for a pass that skips the others).
    void FetchBodyAhead(std::size_t liveIndex, bool onlyChanged = false) const;
    void FetchColliderAhead(std::size_t slot) const;
    // A collider on its body's own object (it follows the body's marks, not its own).
    bool OnBodyObject(const ColliderEntry& e) const;
    // A collider whose place nothing changed since the last pull (on its body's own object,
    // or a watching one): PullColliders only carries it along with its body.
    bool PlaceUnchanged(const ColliderEntry& e) const;
    // Starts or ends the entry's watch of its Transform (Transform::kColliderWatcher), for a
    // collider off its body's own object whose Transform no other collider watches.
    void WatchCollider(ColliderEntry& e, bool watch);
    void PullBodies(bool takeMoves);
    void PullColliders();
    void PushBodies();
    // -- crowd bodies (PhysicsWorldCrowd.cpp)
    void StepCrowd(float dt);
    void SeparateCrowdFromBodies();
    void DescribeCrowdShape(BodyEntry& b);
    void ApplyContactResponse(BodyEntry& b);
    bool IsMovingCrowd(const btCollisionObject* object) const;
    void PlaceCrowdBody(BodyEntry& b);
    // -- trigger pairs and messages (PhysicsWorldTriggers.cpp)
    // The collider's shape and world pose as the world holds them; false while it has none.
    bool ShapeAndPose(const ColliderEntry& e, const btCollisionShape*& shape,
                      btTransform& pose) const;
    void PlaceLeaf(int slot);  // its box in the layer trees, from its current pose
    void FindTriggerPairs();
    void AddPairIfOverlapping(int slotA, int slotB);
    void ReservePairs(std::size_t pairs);
    void SendTriggerMessages();
    bool IsCurrent(int slot, uint32_t generation) const;
    void Deliver(int slot, uint32_t gen, int otherSlot, uint32_t otherGen, bool enter);
    // -- queries (PhysicsWorldQueries.cpp)
    int ColliderAt(const btCollisionObject* object, int part) const;
    bool PassesQuery(int slot, uint32_t layerMask) const;
    void CastRay(const btVector3& from, const btVector3& to, uint32_t layerMask,
                 btCollisionWorld::RayResultCallback& result);

    // Declared in the order Bullet needs them made (and destroyed in reverse).
    std::unique_ptr<OverlapFilter> _filter;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<ReservingSolver> _solver;
    std::unique_ptr<ReservingDynamicsWorld> _world;
    std::unique_ptr<btSphereShape> _probeShape;
    std::unique_ptr<btCollisionObject> _probe;

    // Own objects' storage, made in chunks as objects are made (pooled colliders one at a time,
    // as their copies load), and the ones not in use. Before the entries, which end their
    // objects into them.
    std::vector<std::unique_ptr<ObjectStorage[]>> _objectStorageChunks;
    std::vector<ObjectStorage*> _freeObjectStorage;
    std::vector<ColliderEntry> _colliders;
    std::vector<int> _freeColliders;
    std::vector<int> _pendingColliders;
    std::vector<BodyEntry> _bodies;
    std::vector<int> _freeBodies;
    // The storage of the slots' bodies, made in chunks as slots are made: the slots in use lie
    // close together, so the bodies of a step do too.
    std::vector<std::unique_ptr<BodyStorage[]>> _bodyStorageChunks;
    std::size_t _storageChunkSize = 0;  // bodies the last chunk holds
    std::size_t _storageLeft = 0;       // ... not yet given to a slot, at its end
    // The slots holding a body, in slot order: the per-step passes walk these, not the free
    // entries made ahead for pooled objects (a pool can hold several times what is in play).
    std::vector<int> _liveBodies;
    std::vector<int> _dirtyBodies;
    std::size_t _expectedBodies = 0;  // Rigidbodies made from data and still there
    std::size_t _expectedColliders = 0;
    std::size_t _expectedOwnObjects = 0;    // colliders made from data that own an object
    std::size_t _expectedStaticSolids = 0;  // ... a solid one, in Bullet's broadphase
    std::size_t _ownObjects = 0;            // own objects made (in use and spare)
    int _bulletCapacity = 0;                // objects Bullet's lists have capacity for
    // Own objects of colliders that left the world, for the next ones to join.
    std::vector<OwnObject> _spareObjects;
    bool _structureDirty = false;
    uint64_t _layerChangesSeen = 0;  // GameObject::layerChanges when the layers were read
    bool _layersMoved = true;        // ... and it has moved since: read them in this step
    float _stepSeconds = 0.02f;
    LayerMatrix _matrix;
    LayerTrees _trees;
    CrowdSeparation _crowd;

    std::vector<TriggerPair> _previousPairs, _currentPairs;
    std::vector<TriggerEvent> _events;
    std::vector<int> _scratchSlots;          // query results before sorting
    std::vector<int> _detachScratch;         // colliders of a body leaving the world
    std::vector<Collider*> _subtreeScratch;  // colliders under a body joining the world
};

}  // namespace engine
