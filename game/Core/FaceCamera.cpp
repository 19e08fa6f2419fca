#include "game/Core/FaceCamera.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(FaceCamera)

void FaceCamera::Awake() {
    _transform = transform();
    mainCam = engine::Camera::main();
    // No camera now, none ever: the camera is taken only here. A horde's thousand labels in a
    // scene without one (a benchmark, a headless test) then cost the late walk nothing.
    if (!mainCam) SetPerFrameCalls(engine::GameObject::kLateUpdate, false);
}

void FaceCamera::LateUpdate() {
    // The camera first: every label shares it, while each label's own reference is a lookup
    // of its own.
    if (!mainCam || !_transform) return;
    _transform->LookAt(mainCam->transform()->position());
}
