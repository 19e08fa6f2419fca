// FaceCamera: keeps its object turned so that its forward axis points at the main camera
// (world-space labels and bars stay readable).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/view/Camera.h"

class FaceCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _transform;  // its own transform, taken at creation
    engine::Ref<engine::Camera> mainCam;        // the scene's main camera, taken at creation

    void Awake() override;
    void LateUpdate() override;
};
