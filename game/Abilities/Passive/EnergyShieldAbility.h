// EnergyShieldAbility: takes the energy shield (switches its timer on); its steps alternate a
// 5 % longer shield and a 5 % shorter cooldown.
#pragma once

#include "game/Abilities/AbilityBase.h"
#include "game/Abilities/EnergyShieldBehavior.h"

// Odd steps lengthen the shield and even steps shorten its cooldown, matching the order of the two
// card texts.
class EnergyShieldAbility : public AbilityBase {
public:
    EnergyShieldAbility()
        : AbilityBase(kUnlockText, {"DURATION:\r\n<color=green>+5%</color>",
                                    "COOLDOWN:\r\n<color=green>-5%</color>"}) {}

    void Fields(engine::FieldVisitor& v) override;
    void OnActivated() override;

    void Action1() override { LongerShield(); }
    void Action2() override { ShorterCooldown(); }
    void Action3() override { LongerShield(); }
    void Action4() override { ShorterCooldown(); }
    void Action5() override { LongerShield(); }
    void Action6() override { ShorterCooldown(); }
    void Action7() override { LongerShield(); }
    void Action8() override { ShorterCooldown(); }

private:
    // Compounds: from 2 seconds, two steps give 2.1, then 2.205. A shield already running keeps
    // its old length, because the routine received its duration at the start.
    void LongerShield() {
        if (energyShield) energyShield->duration *= 1.05f;
    }
    // Compounds too: all four even steps together leave about 81 % of the cooldown (0.95 to the
    // fourth power).
    void ShorterCooldown() {
        if (energyShield) energyShield->cooldown *= 0.95f;
    }

    engine::Ref<EnergyShieldBehavior> energyShield;
};
