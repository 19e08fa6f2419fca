/*
 * Converts points between world, viewport and screen space and builds the matrices for drawing.
 * The conversions work in the camera's local axes, where HalfExtents gives the view's size, and
 * the screen versions only scale by the pixel size around the viewport ones. Enabled cameras are
 * kept in EnabledComponents, which main() searches.
 */
#include "engine/view/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/EnabledComponents.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/view/Screen.h"

namespace engine {

STORMLANE_COMPONENT(Camera)

void Camera::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("fieldOfView", _fieldOfView);
    v.Field("nearClipPlane", _nearClipPlane);
    v.Field("farClipPlane", _farClipPlane);
    v.Field("orthographic", _orthographic);
    v.Field("orthographicSize", _orthographicSize);
    v.Field("clearFlags", _clearFlags);
    v.Field("backgroundColor", _backgroundColor);
    v.Field("depth", _depth);
    v.Field("cullingMask", _cullingMask);
}

// Leaving here as well as in OnDisable keeps a destroyed camera from staying in the shared list.
Camera::~Camera() {
    EnabledComponents::Leave(this);
}

void Camera::OnEnable() {
    EnabledComponents::Join(this);
}

void Camera::OnDisable() {
    EnabledComponents::Leave(this);
}

// Scene order alone decides between several tagged cameras; depth plays no part.
Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return EnabledComponents::Of<Camera>();
}

float Camera::aspect() const {
    // Both sides become float before dividing: 1920 by 1080 gives about 1.78, where integer
    // division would give 1.
    return float(Screen::width()) / float(Screen::height());
}
int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

glm::vec2 Camera::HalfExtents() const {
    const float a = aspect();
    if (_orthographic) return {_orthographicSize * a, _orthographicSize};
    // Half the vertical angle gives the half height at distance 1: 60 degrees gives tan(30), about
    // 0.577, and at aspect 2 a half width of about 1.155.
    const float t = std::tan(glm::radians(_fieldOfView) * 0.5f);
    return {t * a, t};
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewportPoint) const {
    const Transform* t = transform();
    const glm::quat rotation = t->rotation();
    // Maps 0..1 to -1..1 with the centre at 0, so 0.75 becomes 0.5.
    const glm::vec2 ndc = glm::vec2(viewportPoint) * 2.0f - 1.0f;
    const glm::vec2 half = HalfExtents();
    if (_orthographic) {
        // Orthographic rays are parallel: the point moves the origin across the near plane while
        // the direction stays the camera's forward.
        const glm::vec3 local{ndc.x * half.x, ndc.y * half.y, _nearClipPlane};
        return Ray(t->position() + rotation * local, rotation * glm::vec3(0, 0, 1));
    }
    // The direction through the point at one unit in front; the ray starts on the near plane.
    const glm::vec3 local{ndc.x * half.x, ndc.y * half.y, 1.0f};
    return Ray(t->position() + rotation * (local * _nearClipPlane), rotation * local);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
    return ViewportPointToRay(
        {screenPoint.x / float(pixelWidth()), screenPoint.y / float(pixelHeight()), 0.0f});
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
    const Transform* t = transform();
    // Only position and rotation are undone, so the object's scale has no effect and local.z stays
    // a distance in world units.
    const glm::vec3 local = glm::inverse(t->rotation()) * (worldPoint - t->position());
    const glm::vec2 half = HalfExtents();
    glm::vec2 ndc;
    if (_orthographic) {
        ndc = glm::vec2(local) / half;
    } else {
        // A point in the camera's own plane has no projection; keep the sign and avoid inf.
        const float z = std::abs(local.z) > 1e-6f ? local.z : std::copysign(1e-6f, local.z);
        // Behind the camera z is negative and mirrors x and y, so such a point can still land
        // inside 0..1. Callers have to check the sign of the returned z to tell.
        ndc = glm::vec2(local) / (half * z);
    }
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 v = WorldToViewportPoint(worldPoint);
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewportPoint) const {
    const Transform* t = transform();
    const glm::vec2 ndc = glm::vec2(viewportPoint) * 2.0f - 1.0f;
    const glm::vec2 half = HalfExtents();
    const float z = viewportPoint.z;
    // A perspective view widens with distance: at 60 degrees and z = 10 the top edge lies about
    // 5.77 above the centre. At z = 0 every point collapses onto the camera's position.
    const glm::vec2 xy = _orthographic ? ndc * half : ndc * half * z;
    return t->position() + t->rotation() * glm::vec3(xy, z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    return ViewportToWorldPoint(
        {screenPoint.x / float(pixelWidth()), screenPoint.y / float(pixelHeight()), screenPoint.z});
}

glm::mat4 Camera::viewMatrix() const {
    const Transform* t = transform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // Our camera looks along +Z; OpenGL's eye space looks along -Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

// The offset is turned by the camera's rotation, so an x offset shifts along the camera's right
// even when it is tilted.
glm::vec3 Camera::drawnPosition() const {
    return transform()->position() + transform()->rotation() * drawOffset;
}

// With a zero drawOffset this equals viewMatrix(). A change to the axis convention has to be made
// in both.
glm::mat4 Camera::drawnViewMatrix() const {
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), drawnPosition()) * glm::mat4_cast(transform()->rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (_orthographic) {
        const float h = _orthographicSize;
        // The size is a half height: 5 at aspect 2 spans -10..10 across and -5..5 up.
        return glm::ortho(-h * a, h * a, -h, h, _nearClipPlane, _farClipPlane);
    }
    // Expects the eye space of viewMatrix(), where points ahead have negative z; without that flip
    // they would fall outside the clip volume.
    return glm::perspective(glm::radians(_fieldOfView), a, _nearClipPlane, _farClipPlane);
}

}  // namespace engine
