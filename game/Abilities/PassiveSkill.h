// PassiveSkill: a timed passive effect (energy shield, regeneration) on a child of its
// ability. It counts its own cooldown in scaled time, drains its HUD slot's overlay from full
// to empty, and acts each time the count runs out; the first action comes one full cooldown
// after the skill is switched on. A missing overlay changes nothing but the display.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

class PassiveSkill : public engine::Behaviour {
public:
    float cooldown = 5.0f;                     // seconds between two actions
    engine::Ref<engine::Image> cooldownImage;  // the HUD slot's overlay; set when taken

    void Fields(engine::FieldVisitor& v) override;

    void OnEnable() override;
    void Update() override;

    // The timed effect.
    virtual void DoAction() = 0;

    float countdown() const { return _countdownTimer; }

private:
    float _countdownTimer = 0.0f;  // seconds left until the next action
};
