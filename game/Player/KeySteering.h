// KeySteering: the keyboard's way to steer, so the game plays without a mouse. Left/Right or
// A/D move the hero's steering target sideways, Up/Down or W/S forward and back, at
// `unitsPerSecond` of scaled time, through the same path a drag takes
// (PlayerController.SwipeTargetPosition, which keeps the target within its bounds). Like the
// touch input it only acts while the run is running and input is accepted.
#pragma once

#include "engine/core/Behaviour.h"

class KeySteering : public engine::Behaviour {
public:
    float unitsPerSecond = 9.0f;  // how fast a held key moves the target

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
};
