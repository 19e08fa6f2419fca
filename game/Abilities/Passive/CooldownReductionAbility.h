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
        : AbilityBase(kUnlockText, {"DECREASE:\r\n<color=\"green\">5%</color>"}) {}

    static constexpr float kFactorPerStep = 0.95f;

    std::vector<engine::Ref<PlayerAttack>> lsActiveAttacks;
    std::vector<engine::Ref<PassiveSkill>> lsPassiveSkills;

    void Fields(engine::FieldVisitor& v) override;
    void OnActivated() override {}

    // Multiplies every listed cooldown by `decreasePerCent` (a factor: 0.95 is 5 % shorter).
    void ReduceCooldowns(float decreasePerCent);

    void Action0() override { ReduceCooldowns(kFactorPerStep); }
    void Action1() override { ReduceCooldowns(kFactorPerStep); }
    void Action2() override { ReduceCooldowns(kFactorPerStep); }
    void Action3() override { ReduceCooldowns(kFactorPerStep); }
    void Action4() override { ReduceCooldowns(kFactorPerStep); }
    void Action5() override { ReduceCooldowns(kFactorPerStep); }
    void Action6() override { ReduceCooldowns(kFactorPerStep); }
    void Action7() override { ReduceCooldowns(kFactorPerStep); }
    void Action8() override { ReduceCooldowns(kFactorPerStep); }

private:
};
