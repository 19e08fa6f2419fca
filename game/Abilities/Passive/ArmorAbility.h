// ArmorAbility: five more points of armour on the hero at every step, the unlock included.
#pragma once

#include "game/Abilities/AbilityBase.h"

class ArmorAbility : public AbilityBase {
public:
    ArmorAbility() : AbilityBase(kUnlockText, {{"ARMOR:\r\n<color=green>+5</color>", &AddArmor}}) {}

    static constexpr float kArmorPerStep = 5.0f;

    void OnActivated() override {}
    // The unlock leaves the cycle's empty start: it adds armour as every upgrade does.
    void Action0() override { AddArmor(); }

protected:
    // "damage taken -5 % → -10 %": the armour is a reduction in percent.
    void StepChange(int entry, std::string& out) const override;

private:
    static void AddArmor();
};
