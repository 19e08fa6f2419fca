#include "game/Core/FaceCamera.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(FaceCamera)

void FaceCamera::Awake() {
    _transform = transform();
    mainCam = engine::Camera::main();
}

void FaceCamera::LateUpdate() {
    if (!_transform || !mainCam) return;
    _transform->LookAt(mainCam->transform()->position());
}
