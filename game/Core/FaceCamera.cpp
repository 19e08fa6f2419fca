#include "game/Core/FaceCamera.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(FaceCamera)

void FaceCamera::Awake() {
    _transform = transform();
    mainCam = engine::Camera::main();
}

void FaceCamera::LateUpdate() {
    // The camera first: every label shares it, while each label's own reference is a lookup
    // of its own (a scene with no camera, a benchmark, pays only the shared one).
    if (!mainCam || !_transform) return;
    _transform->LookAt(mainCam->transform()->position());
}
