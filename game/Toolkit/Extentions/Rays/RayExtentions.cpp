/*
 * Answers what a camera ray hits, as a point, an object, a list or a record, and where the
 * pointer's ray meets a plane. The ray is built here from a camera, through the pointer, along the
 * view or toward a target; the Ray argument of the public methods does not steer it. Cast, CastAll
 * and Info then run the physics query and filter by tag, and the shorter overloads fill in
 * defaults and forward to the fullest one. A missing camera, target or transform is logged and
 * gives the same empty answer as a miss: zero vector, null, false, empty list or default record.
 */
#include "game/Toolkit/Extentions/Rays/RayExtentions.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/view/Camera.h"

namespace Orvel::Extentions::Rays {

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Log;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Transform;

constexpr float kLongCast = 1000.0f;  // point, object and info lookups
// The two reaches make related lookups differ: an object 500 away can be found by
// ObjectWithMouseRay but is out of reach for ObjectsWithMouseRay and IsMouseOverObject.
constexpr float kShortCast = 100.0f;  // the pointer-over test and the all-hit lookups

// An exact comparison, so an empty tag matches only an object whose own tag is empty. The object
// must not be null.
bool TagMatches(const GameObject* go, std::string_view tag) {
    return go->tag() == tag;
}
// Here an empty tag means any object. The overloads without a tag parameter rely on this by
// passing an empty view.
bool TagPassesOrEmpty(const GameObject* go, std::string_view tag) {
    return tag.empty() || TagMatches(go, tag);
}

// Returns true when the pointer is null, so callers can test and leave in one statement. It takes
// a void pointer so that cameras, targets and transforms share the one check.
bool Missing(const void* thing, const char* operation, const char* what) {
    if (thing) return false;
    Log::Warning(std::string("RayExtentions.") + operation + ": no " + what + "; nothing is cast");
    return true;
}

// Reads the pointer position at the moment of the call, so two calls in a row may give different
// rays if the pointer has moved.
Ray PointerRay(const Camera& cam) {
    return cam.ScreenPointToRay(engine::Input::mousePosition());
}

Ray ViewRay(const Camera& cam) {
    const Transform* t = cam.transform();
    return Ray(t->position(), t->forward());
}

// From the main camera toward the target; false (logged) when either is missing.
bool RayToTarget(const Transform* target, const char* operation, Ray& out) {
    // The camera is tested before the target and the test stops at the first failure, so one call
    // logs at most one warning. On false, out is left as it was.
    const Camera* main = Camera::main();
    if (Missing(main, operation, "main camera") || Missing(target, operation, "target"))
        return false;
    glm::vec3 origin = main->transform()->position();
    // The target sets the direction but not the length of the cast, which the caller chooses. The
    // ray can run past the target, and what it hits need not be the target itself.
    out = Ray(origin, target->position() - origin);
    return true;
}

// The object whose collider the single cast hit, or null.
GameObject* Cast(const Ray& ray, float length, uint32_t mask, RaycastHit& hit) {
    // A hit without a collider counts as a miss, since there is no object to return. Callers
    // should read the hit record only when the result is not null.
    if (!Physics::Raycast(ray, hit, length, mask) || !hit.collider) return nullptr;
    return hit.collider->gameObject();
}

// Every object hit by the all-hit cast whose tag matches, in cast order.
std::vector<GameObject*> CastAll(const Ray& ray, std::string_view tag, uint32_t mask) {
    static std::vector<RaycastHit> hits;  // main thread only; reused so casts stop allocating
    // The loop below reads the whole buffer, so this call has to replace what the previous cast
    // left in it. Matches are copied into a separate vector, which a later cast cannot disturb.
    Physics::RaycastAll(ray, hits, kShortCast, mask);
    // One entry is added per matching hit, with no check for repeats, so an object with two
    // colliders along the ray can appear twice.
    std::vector<GameObject*> objects;
    for (const RaycastHit& hit : hits)
        if (hit.collider && TagMatches(hit.collider->gameObject(), tag))
            objects.push_back(hit.collider->gameObject());
    return objects;
}

// The three fields are filled together, so isHit tells whether the other two mean anything. A hit
// with the wrong tag gives the same untouched record as no hit.
RayExtentions::HitInfo Info(const Ray& ray, std::string_view tag, uint32_t mask) {
    RayExtentions::HitInfo info;
    RaycastHit hit;
    GameObject* go = Cast(ray, kLongCast, mask, hit);
    if (go && TagPassesOrEmpty(go, tag)) {
        info.isHit = true;
        info.hitPoint = hit.point;
        info.go = go;
    }
    return info;
}

// "(x, y, z)" with one decimal each, halves away from zero, as the log has always shown them.
std::string VectorText(const glm::vec3& v) {
    auto one = [](float f) {
        // Large enough for any finite float: the biggest needs 39 digits, a sign, a point, one
        // decimal and the terminator, 43 characters in all.
        char buffer[48];
        // Rounding before printing settles the ties, which the format alone may round to even:
        // 0.25 becomes 2.5, then 3, and prints as 0.3 rather than 0.2.
        std::snprintf(buffer, sizeof buffer, "%.1f", std::round(double(f) * 10.0) / 10.0);
        return std::string(buffer);
    };
    return "(" + one(v.x) + ", " + one(v.y) + ", " + one(v.z) + ")";
}

// The ray's point on the plane through `point` with `normal` (its origin when parallel).
glm::vec3 Intersect(const Ray& ray, const glm::vec3& normal, const glm::vec3& point) {
    // Solves for the multiple of the direction that reaches the plane, so the direction need not
    // have unit length. From (0, 10, 0) looking along (0, -1, 0) at the plane y = 0, it is -10 /
    // -1 = 10 and the point is the origin. A negative multiple means that the plane lies behind
    // the ray, and the point is then behind it too.
    float denominator = glm::dot(ray.direction, normal);
    float enter = denominator == 0.0f ? 0.0f : glm::dot(point - ray.origin, normal) / denominator;
    return ray.origin + ray.direction * enter;
}

}  // namespace

// -- hit points -------------------------------------------------------------------------------
glm::vec3 RayExtentions::GetRayHitPointToObject(const Ray&, std::string_view _tag,
                                                const Transform* target) {
    Ray ray;
    if (!RayToTarget(target, "GetRayHitPointToObject", ray)) return glm::vec3(0.0f);
    RaycastHit hit;
    GameObject* go = Cast(ray, kLongCast, kDefaultMask, hit);
    // The tag must match exactly here; an empty one is not a wildcard as it is in GetRayHitPoint.
    return go && TagMatches(go, _tag) ? hit.point : glm::vec3(0.0f);
}

glm::vec3 RayExtentions::GetRayHitPointOfMouse(const Ray&, std::string_view _tag) {
    const Camera* main = Camera::main();
    if (Missing(main, "GetRayHitPointOfMouse", "main camera")) return glm::vec3(0.0f);
    RaycastHit hit;
    // Calls the physics query directly instead of going through Cast, because Cast folds a miss
    // and a hit without a collider into one null, while this method logs them separately.
    if (!Physics::Raycast(PointerRay(*main), hit, kLongCast, kDefaultMask)) {
        Log::Info("No Hit Collision 2");
        return glm::vec3(0.0f);
    }
    if (!hit.collider) {
        Log::Info("No Hit Collision");
        return glm::vec3(0.0f);
    }
    GameObject* go = hit.collider->gameObject();
    if (!TagMatches(go, _tag)) {
        Log::Info("Tag Not Matched");
        return glm::vec3(0.0f);
    }
    Log::Info("HIT FOUND :" + go->name + " ====> " + VectorText(hit.point));
    return hit.point;
}

glm::vec3 RayExtentions::GetRayHitPoint(const Ray&, std::string_view _tag, const GameObject* go,
                                        const Camera* cam) {
    if (Missing(cam, "GetRayHitPoint", "camera")) return glm::vec3(0.0f);
    RaycastHit hit;
    // Casts along the middle of the camera's view, wherever the pointer is.
    GameObject* hitObject = Cast(ViewRay(*cam), kLongCast, kDefaultMask, hit);
    // A null go accepts any object. Otherwise the hit object must be that very one, in addition to
    // passing the tag test.
    if (!hitObject || !TagPassesOrEmpty(hitObject, _tag) || (go && go != hitObject))
        return glm::vec3(0.0f);
    return hit.point;
}

glm::vec3 RayExtentions::GetRayHitPoint(const Ray& ray, std::string_view _tag) {
    // The main camera may be null here; the full overload checks it and logs.
    return GetRayHitPoint(ray, _tag, nullptr, Camera::main());
}

glm::vec3 RayExtentions::GetRayHitPoint(const Ray& ray, std::string_view _tag,
                                        const GameObject* go) {
    return GetRayHitPoint(ray, _tag, go, Camera::main());
}

glm::vec3 RayExtentions::GetRayHitPoint(const Ray& ray, std::string_view _tag, const Camera* cam) {
    return GetRayHitPoint(ray, _tag, nullptr, cam);
}

glm::vec3 RayExtentions::GetRayHitPoint(const Ray& ray, const GameObject* go) {
    // The empty tag switches the tag test off, leaving go as the only filter.
    return GetRayHitPoint(ray, std::string_view(), go, Camera::main());
}

glm::vec3 RayExtentions::GetRayHitPoint(const Ray& ray, const GameObject* go, const Camera* cam) {
    return GetRayHitPoint(ray, std::string_view(), go, cam);
}

// -- the pointer over an object ---------------------------------------------------------------
bool RayExtentions::IsMouseOverObject(const Ray&, std::string_view _tag, const GameObject* go,
                                      const Camera* cam) {
    if (Missing(cam, "IsMouseOverObject", "camera")) return false;
    RaycastHit hit;
    GameObject* hitObject = Cast(PointerRay(*cam), kShortCast, kDefaultMask, hit);
    // Judged on the single object that the cast reports, so go does not count as pointed at when
    // the cast reports something else in its place.
    return hitObject && TagPassesOrEmpty(hitObject, _tag) && (!go || go == hitObject);
}

bool RayExtentions::IsMouseOverObject(const Ray& ray, std::string_view _tag) {
    return IsMouseOverObject(ray, _tag, nullptr, Camera::main());
}

bool RayExtentions::IsMouseOverObject(const Ray& ray, std::string_view _tag, const GameObject* go) {
    return IsMouseOverObject(ray, _tag, go, Camera::main());
}

bool RayExtentions::IsMouseOverObject(const Ray& ray, std::string_view _tag, const Camera* cam) {
    return IsMouseOverObject(ray, _tag, nullptr, cam);
}

bool RayExtentions::IsMouseOverObject(const Ray& ray, const GameObject* go) {
    return IsMouseOverObject(ray, std::string_view(), go, Camera::main());
}

bool RayExtentions::IsMouseOverObject(const Ray& ray, const GameObject* go, const Camera* cam) {
    return IsMouseOverObject(ray, std::string_view(), go, cam);
}

// -- hit objects ------------------------------------------------------------------------------
GameObject* RayExtentions::ObjectWithMouseRay(std::string_view tag, uint32_t mask) {
    const Camera* main = Camera::main();
    if (!main) {
        Log::Warning("ITS NULL");
        return nullptr;
    }
    RaycastHit hit;
    GameObject* go = Cast(PointerRay(*main), kLongCast, mask, hit);
    // An object with another tag gives null; the search does not go on to objects behind it.
    return go && TagMatches(go, tag) ? go : nullptr;
}

GameObject* RayExtentions::ObjectWithRayToObject(std::string_view tag, const Transform* target,
                                                 uint32_t mask) {
    Ray ray;
    // The warning uses this longer name rather than the method's own, so search the log for
    // GetObjectWithRayToObject.
    if (!RayToTarget(target, "GetObjectWithRayToObject", ray)) return nullptr;
    RaycastHit hit;
    GameObject* go = Cast(ray, kLongCast, mask, hit);
    return go && TagMatches(go, tag) ? go : nullptr;
}

std::vector<GameObject*> RayExtentions::ObjectsWithMouseRay(std::string_view tag, uint32_t mask) {
    const Camera* main = Camera::main();
    if (Missing(main, "GetObjectsWithMouseRay", "main camera")) return {};
    return CastAll(PointerRay(*main), tag, mask);
}

std::vector<GameObject*> RayExtentions::ObjectsWithRayToObject(std::string_view tag,
                                                               const Transform* target,
                                                               uint32_t mask) {
    Ray ray;
    if (!RayToTarget(target, "GetObjectsWithRayToObject", ray)) return {};
    // CastAll uses the short reach, so a target more than 100 away sets the direction but is not
    // itself in the list.
    return CastAll(ray, tag, mask);
}

// -- hit records ------------------------------------------------------------------------------
RayExtentions::HitInfo RayExtentions::GetRayInfoToObject(const Ray&, std::string_view _tag,
                                                         const Transform* target, uint32_t layer) {
    Ray ray;
    if (!RayToTarget(target, "GetRayInfoToObject", ray)) return HitInfo();
    // The layer value goes to the cast as its mask, so it must be given in mask form like the mask
    // parameters of the other lookups.
    return Info(ray, _tag, layer);
}

RayExtentions::HitInfo RayExtentions::GetRayInfoToObject(const Ray& ray, std::string_view _tag,
                                                         const Transform* target) {
    return GetRayInfoToObject(ray, _tag, target, kDefaultMask);
}

RayExtentions::HitInfo RayExtentions::GetRayInfoToObject(const Ray& ray, const Transform* target) {
    return GetRayInfoToObject(ray, std::string_view(), target, kDefaultMask);
}

RayExtentions::HitInfo RayExtentions::GetRayInfoToObject(const Ray& ray, const Transform* target,
                                                         uint32_t layer) {
    return GetRayInfoToObject(ray, std::string_view(), target, layer);
}

RayExtentions::HitInfo RayExtentions::GetRayHitInfo(const Ray&, std::string_view _tag,
                                                    uint32_t mask) {
    const Camera* main = Camera::main();
    if (Missing(main, "GetRayHitInfo", "main camera")) return HitInfo();
    // Info treats an empty tag as any tag, so this lookup can accept objects that
    // ObjectWithMouseRay would refuse.
    return Info(PointerRay(*main), _tag, mask);
}

RayExtentions::HitInfo RayExtentions::GetRayHitInfo(const Ray& ray) {
    return GetRayHitInfo(ray, std::string_view(), kDefaultMask);
}

RayExtentions::HitInfo RayExtentions::GetRayHitInfo(const Ray& ray, std::string_view _tag) {
    return GetRayHitInfo(ray, _tag, kDefaultMask);
}

// -- the pointer ray met with a plane ---------------------------------------------------------
glm::vec3 RayExtentions::OnPlane(int axis, bool local, float coordinate) {
    const Camera* main = Camera::main();
    if (Missing(main, local ? "GetWorlPositionOnLocal" : "GetWorldPositionOnPlane", "main camera"))
        return glm::vec3(0.0f);
    const Transform* cam = main->transform();
    glm::vec3 normal(0.0f);
    if (local)
        normal = axis == 0 ? cam->right() : axis == 1 ? cam->up() : cam->forward();
    else
        normal[axis] = 1.0f;
    // Starts from the camera's position and replaces one coordinate. With the camera at (3, 10,
    // 5), axis 1 and coordinate 0, the point is (3, 0, 5). For a world plane the other two
    // coordinates have no effect; for a local one they decide where the tilted plane passes.
    glm::vec3 point = cam->position();
    point[axis] = coordinate;
    return Intersect(PointerRay(*main), normal, point);
}

glm::vec3 RayExtentions::OnPlane(int axis, bool local, const Transform* t) {
    if (Missing(t, local ? "GetWorlPositionOnLocal" : "GetWorldPositionOnPlane", "transform"))
        return glm::vec3(0.0f);
    // Takes a single world coordinate from the transform: one at (4, 2, 7) with axis 1 passes on
    // 2. Its rotation and its other coordinates play no part.
    return OnPlane(axis, local, t->position()[axis]);
}

glm::vec3 RayExtentions::GetWorldPositionOnPlaneX(const Ray&, float x) {
    return OnPlane(0, false, x);
}
glm::vec3 RayExtentions::GetWorldPositionOnPlaneY(const Ray&, float y) {
    return OnPlane(1, false, y);
}
glm::vec3 RayExtentions::GetWorldPositionOnPlaneZ(const Ray&, float z) {
    return OnPlane(2, false, z);
}
// Local refers to the main camera's right axis, not to an axis of t, which supplies just its x
// position.
glm::vec3 RayExtentions::GetWorlPositionOnXLocal(const Ray&, const Transform* t) {
    return OnPlane(0, true, t);
}
glm::vec3 RayExtentions::GetWorlPositionOnYLocal(const Ray&, const Transform* t) {
    return OnPlane(1, true, t);
}
// The plane is perpendicular to the camera's forward axis and passes through the camera's x and y
// at the z of t.
glm::vec3 RayExtentions::GetWorlPositionOnZLocal(const Ray&, const Transform* t) {
    return OnPlane(2, true, t);
}

}  // namespace Orvel::Extentions::Rays
