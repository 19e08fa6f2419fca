// Camera: a view into the scene from its object's transform, looking along the object's
// forward axis (world space is left-handed, Y up, Z forward). A perspective camera has a
// vertical field of view in degrees; the aspect ratio follows the Screen. The main camera is
// the first enabled camera, in scene order, whose object carries the tag "MainCamera".
//
// Screen points are pixels with the origin at the bottom-left corner (as the pointer reports
// them); viewport points run from (0, 0) there to (1, 1) at the top-right. The z of a screen
// or viewport point is the distance in front of the camera along its forward axis.
//
// For the renderer, viewMatrix() maps world space to OpenGL's right-handed eye space (the
// camera looks down -Z there: the handedness flip happens in this matrix, so a triangle's
// winding as seen on screen is mirrored), and projectionMatrix() is the OpenGL clip matrix
// (depth from -1 to 1).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/data/Fields.h"
#include "engine/physics/Ray.h"

namespace engine {

class Camera : public Behaviour {
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    // -- data
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float d) { _nearClipPlane = d; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float d) { _farClipPlane = d; }
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool on) { _orthographic = on; }
    float orthographicSize() const { return _orthographicSize; }  // half the view's height
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    ClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(ClearFlags flags) { _clearFlags = flags; }
    const Color& backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
    float depth() const { return _depth; }  // cameras draw in increasing depth
    void SetDepth(float d) { _depth = d; }
    int cullingMask() const { return _cullingMask; }  // layers drawn, one bit per layer
    void SetCullingMask(int mask) { _cullingMask = mask; }

    void Fields(FieldVisitor& v) override;

    // -- the cameras of the scene
    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera on an active object, in scene order.
    static const std::vector<Camera*>& allCameras();

    // -- the view
    float aspect() const;  // Screen width / height
    int pixelWidth() const;
    int pixelHeight() const;

    // The ray from the near plane through a screen point (its z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const {
        return ScreenPointToRay(glm::vec3(screenPoint, 0.0f));
    }
    Ray ViewportPointToRay(const glm::vec3& viewportPoint) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
    // The world point at screen (x, y), screenPoint.z units in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    // -- the drawn view only
    // Moves the picture by this much in the camera's own axes (a shake), and nothing that code
    // reads from the camera (its transform, rays, screen points): what happens in a run never
    // depends on it.
    glm::vec3 drawOffset{0.0f};
    // Where the picture is drawn from, and its view matrix: the camera's, moved by drawOffset.
    glm::vec3 drawnPosition() const;
    glm::mat4 drawnViewMatrix() const;

    // -- lifecycle
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The half extents of the view at one unit in front (perspective) or of the whole view
    // (orthographic).
    glm::vec2 HalfExtents() const;

    float _fieldOfView = 60.0f;  // vertical, degrees
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    ClearFlags _clearFlags = ClearFlags::SolidColor;
    Color _backgroundColor{0.19215687f, 0.30196080f, 0.47058824f, 0.0f};  // dusk blue
    float _depth = 0.0f;
    int _cullingMask = -1;  // every layer
};

}  // namespace engine

STORMLANE_ENUM(engine::Camera::ClearFlags, SolidColor, Depth, Nothing)
