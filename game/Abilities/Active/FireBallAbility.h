// FireBallAbility: takes the fireball launcher; its steps add a projectile, take half a second
// off the cooldown, or add 0.2 to the damage multiplier (1.2, 1.4: added, not multiplied).
#pragma once

#include "game/Abilities/DrivenAbility.h"
#include "game/Combat/FireballAttack.h"

class FireBallAbility : public DrivenAbility<FireballAttack> {
public:
    FireBallAbility() : DrivenAbility("fireballAttack", "FireBall") {}

    static constexpr const char* kCooldownOne = "COOLDOWN:\r\n<color=green>-1</color>";
    // The last entry breaks the cycle: a whole second off.
    std::string descLevel8() const override { return kCooldownOne; }
    void Action8() override { Apply(kWholeSecondOff); }

protected:
    StatChange ChangeAt(int entry) const override {
        return entry == 8 ? kWholeSecondOff : DrivenAbility::ChangeAt(entry);
    }

private:
    static constexpr StatChange kWholeSecondOff = {Stat::Cooldown, StepOp::Subtract, 1};
};
