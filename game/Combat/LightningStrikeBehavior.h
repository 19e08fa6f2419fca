// LightningStrikeBehavior: a lightning strike, placed by its launcher on a mob. The moment it
// is enabled it blasts every mob within the launcher's radiusAreaAttack; it shows no hit
// effect and stays until its life ends, harming nothing more.
#pragma once

#include "game/Combat/Attack.h"

class LightningStrikeBehavior : public Attack {
public:
    void OnTriggerEnter(engine::Collider& other) override;  // nothing
    void DoActionArea() override;                           // the blast only
    void OnEnable() override;                               // the launch, then the blast
};
