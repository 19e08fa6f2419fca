// CooldownReductionAbility: at every step, the unlock included, the cooldown of every listed
// launcher and timed skill becomes 5 % shorter (also of those not taken yet, so a launcher
// taken later starts with the reduced value).
#pragma once

#include <vector>

#include "game/Abilities/AbilityBase.h"

class PlayerAttack;
class PassiveSkill;

class CooldownReductionAbility : public AbilityBase {
public:
    CooldownReductionAbility()
        : AbilityBase(kUnlockText, {{"DECREASE:\r\n<color=\"green\">5%</color>",
                                     [this] { ReduceCooldowns(kFactorPerStep); }}}) {}

    static constexpr float kFactorPerStep = 0.95f;

    std::vector<engine::Ref<PlayerAttack>> lsActiveAttacks;
    std::vector<engine::Ref<PassiveSkill>> lsPassiveSkills;

    void Fields(engine::FieldVisitor& v) override;
    void OnActivated() override {}

    // Multiplies every listed cooldown by `decreasePerCent` (a factor: 0.95 is 5 % shorter).
    void ReduceCooldowns(float decreasePerCent);

    // The unlock leaves the cycle's empty start: it shortens the cooldowns as every upgrade does.
    void Action0() override { ReduceCooldowns(kFactorPerStep); }

protected:
    void StepChange(int /*entry*/, std::string& out) const override {
        out.assign("every cooldown -5 %");
    }
};
