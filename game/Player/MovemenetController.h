// MovemenetController: the drag handler that steers the hero. Each drag step hands the hero
// the change of the pointer's ground point since the previous step, measured relative to the
// main camera, so a finger held still moves nothing while the camera rides forward.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/Player/TouchHandler.h"

class MovemenetController : public TouchHandler {
public:
    engine::Ref<engine::Transform> camPos;  // the main camera's transform, taken in OnInit

    void OnDown() override;
    void OnDrag() override;
    void OnUp() override {}
    void OnUpdate() override {}
    void OnInit() override;
    void OnDeInit() override {}

    // The pointer's point on the hero's ground plane, relative to the camera, y = 0.
    glm::vec3 GroundPoint() const;
};
