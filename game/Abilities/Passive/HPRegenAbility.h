// HPRegenAbility: takes the regeneration (switches its timer on); its steps alternate 5 % more
// hit points per heal and a 10 % shorter cooldown.
#pragma once

#include "game/Abilities/AbilityBase.h"
#include "game/Abilities/HPRegenBehavior.h"

class HPRegenAbility : public AbilityBase {
public:
    HPRegenAbility()
        : AbilityBase(kUnlockText, {"REGENERATION:\r\n<color=green>+5%</color>",
                                    "COOLDOWN:\r\n<color=green>-10%</color>"}) {}

    void Fields(engine::FieldVisitor& v) override;
    void OnActivated() override;

    // Odd steps raise the heal and even steps cut the cooldown, in the order of the two
    // constructor texts, so a change to one needs the same change to the other.
    void Action1() override { MoreRegen(); }
    void Action2() override { ShorterCooldown(); }
    void Action3() override { MoreRegen(); }
    void Action4() override { ShorterCooldown(); }
    void Action5() override { MoreRegen(); }
    void Action6() override { ShorterCooldown(); }
    void Action7() override { MoreRegen(); }
    void Action8() override { ShorterCooldown(); }

private:
    // Scales the current amount, so steps compound: four of them give about 1.216 times the start,
    // not 1.20.
    void MoreRegen() {
        if (hpRegen) hpRegen->regenAmount *= 1.05f;
    }
    // Compounds too: a cooldown of 5 becomes 4.5, then 4.05.
    void ShorterCooldown() {
        if (hpRegen) hpRegen->cooldown *= 0.9f;
    }

    engine::Ref<HPRegenBehavior> hpRegen;
};
