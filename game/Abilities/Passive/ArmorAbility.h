// ArmorAbility: five more points of armour on the hero at every step, the unlock included.
#pragma once

#include "game/Abilities/AbilityBase.h"

class ArmorAbility : public AbilityBase {
public:
    ArmorAbility() : AbilityBase(kUnlockText, {"ARMOR:\r\n<color=green>+5</color>"}) {}

    static constexpr float kArmorPerStep = 5.0f;

    void OnActivated() override {}

    void Action0() override { AddArmor(); }
    void Action1() override { AddArmor(); }
    void Action2() override { AddArmor(); }
    void Action3() override { AddArmor(); }
    void Action4() override { AddArmor(); }
    void Action5() override { AddArmor(); }
    void Action6() override { AddArmor(); }
    void Action7() override { AddArmor(); }
    void Action8() override { AddArmor(); }

private:
    void AddArmor();
};
