// EnergyShieldAbility: takes the energy shield (switches its timer on); its steps alternate a
// 5 % longer shield and a 5 % shorter cooldown.
#pragma once

#include "game/Abilities/AbilityBase.h"
#include "game/Abilities/EnergyShieldBehavior.h"

class EnergyShieldAbility : public AbilityBase {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnActivated() override;

    std::string descriptiveText() const override { return "UNLOCK!"; }
    std::string descLevel1() const override { return description1; }
    std::string descLevel2() const override { return description2; }
    std::string descLevel3() const override { return description1; }
    std::string descLevel4() const override { return description2; }
    std::string descLevel5() const override { return description1; }
    std::string descLevel6() const override { return description2; }
    std::string descLevel7() const override { return description1; }
    std::string descLevel8() const override { return description2; }

    void Action1() override { LongerShield(); }
    void Action2() override { ShorterCooldown(); }
    void Action3() override { LongerShield(); }
    void Action4() override { ShorterCooldown(); }
    void Action5() override { LongerShield(); }
    void Action6() override { ShorterCooldown(); }
    void Action7() override { LongerShield(); }
    void Action8() override { ShorterCooldown(); }

private:
    void LongerShield() {
        if (energyShield) energyShield->duration *= 1.05f;
    }
    void ShorterCooldown() {
        if (energyShield) energyShield->cooldown *= 0.95f;
    }

    engine::Ref<EnergyShieldBehavior> energyShield;
    const std::string description1 = "DURATION:\r\n<color=green>+5%</color>";
    const std::string description2 = "COOLDOWN:\r\n<color=green>-5%</color>";
};
