// LevelEndTriggerHandler: on the end segment's trigger volume; the hero entering it ends the
// level in success, whatever the run flags say.
#pragma once

#include "engine/core/Behaviour.h"

class LevelEndTriggerHandler : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
