// ArmorAbility: five more points of armour on the hero at every step, the unlock included.
#pragma once

#include "game/Abilities/AbilityBase.h"

class ArmorAbility : public AbilityBase {
public:
    static constexpr float kArmorPerStep = 5.0f;

    void OnActivated() override {}

    std::string descriptiveText() const override { return "UNLOCK!"; }
    std::string descLevel1() const override { return description; }
    std::string descLevel2() const override { return description; }
    std::string descLevel3() const override { return description; }
    std::string descLevel4() const override { return description; }
    std::string descLevel5() const override { return description; }
    std::string descLevel6() const override { return description; }
    std::string descLevel7() const override { return description; }
    std::string descLevel8() const override { return description; }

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

    const std::string description = "ARMOR:\r\n<color=green>+5</color>";
};
