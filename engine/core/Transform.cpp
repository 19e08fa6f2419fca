#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

Transform::~Transform() = default;  // the Scene unlinks parents and children before freeing

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    Changed();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        SetLocalScale(worldScale / glm::max(glm::abs(ps), glm::vec3(1e-12f)) * glm::sign(ps));
    }
    Runtime::Current().scene().RefreshActivation(*gameObject());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view part(path.data() + start, end - start);
        const Transform* next = nullptr;
        for (Transform* c : t->_children)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        start = end + 1;
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::Changed() {
    // Before the early return: a watcher that read the values since the last change has
    // cleared its mark, and this change must set it again. (Reading refreshed this Transform,
    // which opens the way for the changes of those above it to reach it here.)
    for (uint8_t* mark : _changeMarks)
        if (mark) *mark |= kChangeMark;
    if (_stale && _matrixStale) return;  // and so is everything below
    _stale = true;
    _matrixStale = true;
    if (_childrenStale) return;
    _childrenStale = true;
    for (Transform* c : _children) c->Changed();
}

void Transform::Refresh() const {
    if (_parent) _parent->_childrenStale = false;
    const bool asRoot = PlacedAsRoot();
    if (!asRoot) {
        const Transform& parent = *_parent;
        _worldPosition = parent.TransformPoint(_localPosition);
        _worldRotation = parent._worldRotation * _localRotation;
        _lossyScale = parent._lossyScale * _localScale;
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _identity = asRoot && _localPosition == glm::vec3(0.0f) &&
                _localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
                _localScale == glm::vec3(1.0f);
    _stale = false;
}

bool Transform::PlacedAsRoot() const {
    return !_parent || _parent->Fresh()._identity;
}

void Transform::RefreshMatrix() const {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                            glm::mat4_cast(_localRotation) *
                            glm::scale(glm::mat4(1.0f), _localScale);
    if (_parent) _parent->_childrenStale = false;
    _localToWorld = PlacedAsRoot() ? local : _parent->localToWorldMatrix() * local;
    _matrixStale = false;
}

glm::mat4 Transform::drawMatrix() const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t->_hasDrawCorrection) return t->_drawCorrection * localToWorldMatrix();
    return localToWorldMatrix();
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(PlacedAsRoot() ? p : _parent->InverseTransformPoint(p));
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(PlacedAsRoot() ? q : glm::inverse(_parent->rotation()) * q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // Both set before the subtree is marked, once.
    const bool asRoot = PlacedAsRoot();
    const glm::vec3 local = asRoot ? p : _parent->InverseTransformPoint(p);
    const glm::quat turn = glm::normalize(asRoot ? q : glm::inverse(_parent->rotation()) * q);
    if (local == _localPosition && turn == _localRotation) return;
    _localPosition = local;
    _localRotation = turn;
    Changed();
}

void Transform::SetForward(const glm::vec3& direction) {
    SetRotation(LookRotation(direction));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    if (Fresh()._identity) return p;
    glm::vec3 local = _localRotation * (_localScale * p) + _localPosition;
    return _parent ? _parent->TransformPoint(local) : local;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    if (Fresh()._identity) return p;
    glm::vec3 inParent = _parent ? _parent->InverseTransformPoint(p) : p;
    glm::vec3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
    auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, _localScale.x), safeDiv(unrotated.y, _localScale.y),
            safeDiv(unrotated.z, _localScale.z)};
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat r = FromEuler(eulerDegrees);
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(_localRotation * r);
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

glm::quat Transform::FromEuler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    float sx = -at(1, 2);
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // looking straight up or down: fold z into y
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float deg = glm::degrees(rad);
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 360.0f) deg -= 360.0f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length2 = glm::dot(forward, forward);
    if (length2 < 1e-12f) return glm::quat(1, 0, 0, 0);
    const float flat2 = forward.x * forward.x + forward.z * forward.z;
    if (up == glm::vec3(0, 1, 0) && flat2 >= 1e-12f * length2) {
        // World up, the case of every walker turning toward its target each frame: a turn
        // about y (yaw) after a tilt about x (pitch), each quaternion built from its angle's
        // cosine and sine by the half-angle rule, with neither normalised nor the basis built.
        const float flat = std::sqrt(flat2), length = std::sqrt(length2);
        // (cos a/2, sin a/2) lies along (1 + cos a, sin a), and along (sin a, 1 - cos a), the
        // form that stays accurate facing back (-z); that one may point the other way, which
        // only negates the quaternion.
        glm::vec2 yaw = forward.z >= 0.0f ? glm::vec2(flat + forward.z, forward.x)
                                          : glm::vec2(forward.x, flat - forward.z);
        yaw *= 1.0f / glm::length(yaw);
        glm::vec2 pitch(length + flat, -forward.y);  // cos = flat / length, sin = -y / length
        pitch *= 1.0f / glm::length(pitch);
        return {yaw.x * pitch.x, yaw.x * pitch.y, yaw.y * pitch.x, -yaw.y * pitch.y};
    }
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // forward parallel to up: pick any right-angle axis
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace engine
