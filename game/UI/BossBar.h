// BossBar: the boss's health across the top of the screen. Hidden until the boss in play has
// seen the hero; then its title and a red fill of its health left, until it dies.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BossBar : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;  // shown while the fight is on
    engine::Ref<engine::Image> imgFill;     // a Filled image
    engine::Ref<engine::Text> txtTitle;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // 1 at full health, 0 dead; 0 without a boss in play.
    static float HealthLeft();
};
