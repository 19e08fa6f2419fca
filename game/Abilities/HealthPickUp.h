// HealthPickUp: the collectable that heals the hero on arrival.
#pragma once

#include "game/Abilities/CollectibleBase.h"

class HealthPickUp : public CollectibleBase {
public:
    float healAmount = 30.0f;  // hit points restored

    void Fields(engine::FieldVisitor& v) override;
    void DoAction() override;
};
