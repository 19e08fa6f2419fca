// Transform: position, rotation and scale of a GameObject, local to its parent, with the world
// values derived from the parent chain. The world values are kept: they are worked out again
// only after the transform or one of its parents changed (a change marks the subtree below,
// stopping at parts already marked), so reading them every frame costs nothing more. The
// world matrix is kept apart from the position, rotation and scale and is worked out when
// asked for: game code and the physics read the values, the renderer the matrices.
//
// World space is left-handed, Y up, Z forward, X right. Euler angles are in degrees and apply
// Z first, then X, then Y (rotation = Ry * Rx * Rz).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform final : public Component {
public:
    ~Transform() override;

    // -- hierarchy
    Transform* parent() const { return _parent; }
    // Moves this transform under `parent` (null for the scene root). With worldPositionStays
    // the world position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(_children.size()); }
    Transform* GetChild(int index) const { return _children[size_t(index)]; }
    const std::vector<Transform*>& children() const { return _children; }
    Transform* root();
    // Finds a descendant by a path of names separated by '/' ("Body/Head").
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;

    // -- local values
    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    // Writing the value a transform already has changes nothing below it either: the physics
    // writes every body's pose back each step, and a body at rest keeps its subtree's kept
    // world values.
    void SetLocalPosition(const glm::vec3& p) {
        if (p == _localPosition) return;
        _localPosition = p;
        Changed();
    }
    void SetLocalRotation(const glm::quat& q) {
        const glm::quat n = glm::normalize(q);
        if (n == _localRotation) return;
        _localRotation = n;
        Changed();
    }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        Changed();
    }
    glm::vec3 localEulerAngles() const { return ToEuler(_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

    // -- world values
    // By value: a copy stays what it was when the transform moves on.
    glm::vec3 position() const { return Fresh()._worldPosition; }
    glm::quat rotation() const { return Fresh()._worldRotation; }
    glm::vec3 lossyScale() const { return Fresh()._lossyScale; }
    void SetPosition(const glm::vec3& worldPosition);
    void SetRotation(const glm::quat& worldRotation);
    glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    void SetForward(const glm::vec3& direction);

    glm::mat4 localToWorldMatrix() const {
        if (_matrixStale) RefreshMatrix();
        return _localToWorld;
    }
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    // -- drawing
    // The world matrix the object is drawn with: localToWorldMatrix, carried along by the
    // draw correction of the nearest transform at or above this one that has one (a physics
    // body drawn between its last two steps). Game code and queries use the world values.
    glm::mat4 drawMatrix() const;
    // A world-space matrix applied on top of this subtree's world matrices when drawing.
    void SetDrawCorrection(const glm::mat4& correction) {
        _drawCorrection = correction;
        _hasDrawCorrection = true;
    }
    void ClearDrawCorrection() { _hasDrawCorrection = false; }
    bool hasDrawCorrection() const { return _hasDrawCorrection; }

    // Asks the processor for the pose that moves and reads touch, ahead of a pass over many
    // transforms that lie scattered on the heap among the rest of their objects.
    void Prefetch() const {
        __builtin_prefetch(&_localPosition);
        __builtin_prefetch(&_worldRotation);
    }

    // Bytes outside the Transform that every change of its world pose or scale (its own, or
    // one above it) sets kChangeMark in, so that a pass over thousands of objects can tell
    // which moved without reading their Transforms (the physics world's bodies and
    // colliders, one watcher each). A watcher clears the bit, then reads the Transform's
    // values: a change after that sets it again. Null: that watcher is not watching.
    static constexpr uint8_t kChangeMark = 1;
    enum Watcher { kBodyWatcher, kColliderWatcher, kWatchers };
    void SetChangeMark(Watcher watcher, uint8_t* mark) { _changeMarks[watcher] = mark; }
    const uint8_t* changeMark(Watcher watcher) const { return _changeMarks[watcher]; }

    // -- motion
    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0)) {
        LookAt(target.position(), worldUp);
    }

    // -- rotation helpers shared by the engine
    static glm::quat FromEuler(const glm::vec3& degrees);
    // Euler angles in degrees, each in [0, 360).
    static glm::vec3 ToEuler(const glm::quat& q);
    // The rotation whose forward is `forward` and whose up is as close to `up` as possible;
    // identity for a zero forward.
    static glm::quat LookRotation(const glm::vec3& forward,
                                  const glm::vec3& up = glm::vec3(0, 1, 0));

private:
    friend class GameObject;
    friend class Scene;
    // Marks this transform and everything below it for working out again.
    void Changed();
    const Transform& Fresh() const {
        if (_stale) Refresh();
        return *this;
    }
    void Refresh() const;
    void RefreshMatrix() const;
    // No parent, or a parent that places nothing (_identity): the local values are the world
    // values. Mobs live under their pool's object at the origin, and every mob's move and read
    // then skips the parent's arithmetic.
    bool PlacedAsRoot() const;

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // The world values as last worked out. A stale transform's descendants are all stale, and
    // so for the matrix.
    mutable bool _stale = true;
    mutable bool _matrixStale = true;
    // No child has been worked out since the children were last marked: a change need not
    // visit them (a moving body whose parts nobody reads touches only itself).
    mutable bool _childrenStale = true;
    mutable glm::vec3 _worldPosition{0.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _lossyScale{1.0f};
    // Its world values are the identity's, from identity local values all the way up (as
    // last worked out, like the values above).
    mutable bool _identity = false;
    mutable glm::mat4 _localToWorld{1.0f};
    bool _hasDrawCorrection = false;
    uint8_t* _changeMarks[kWatchers] = {};
    glm::mat4 _drawCorrection{1.0f};
};

}  // namespace engine
