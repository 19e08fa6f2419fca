#include "game/Abilities/PassiveSkill.h"

#include <algorithm>

#include "engine/core/Time.h"

void PassiveSkill::Fields(engine::FieldVisitor& v) {
    v.Field("cooldown", cooldown);
    v.Field("cooldownImage", cooldownImage);
}

void PassiveSkill::OnEnable() {
    _countdownTimer = cooldown;
}

void PassiveSkill::Update() {
    const float t = _countdownTimer - engine::Time::deltaTime();
    _countdownTimer = t;
    // A cooldown of zero or less shows an empty overlay instead of dividing by it.
    const float fill = cooldown > 0.0f ? std::clamp(t / cooldown, 0.0f, 1.0f) : 0.0f;
    if (cooldownImage) cooldownImage->SetFillAmount(fill);
    if (_countdownTimer <= 0.0f) {
        DoAction();
        _countdownTimer = cooldown;  // the frame's overshoot is dropped
    }
}
