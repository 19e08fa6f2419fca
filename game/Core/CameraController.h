// CameraController: the camera rig. It does not follow the hero: while the run is running it
// advances along the track at the constant pace Configs::SPEED_TARGET, late in each frame, and
// the hero keeps up by chasing its steering target, which rides on the rig. While a boss bars
// the end gate it halts short of the goal (BossGate). It can shake.
#pragma once

#include "game/Core/Singleton.h"

class CameraController : public Singleton<CameraController> {
public:
    void LateUpdate() override;
    // Completes any shake still running, then shakes the rig's position for 0.5 s.
    void ShakeCamera();
};
