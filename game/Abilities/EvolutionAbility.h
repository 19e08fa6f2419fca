// EvolutionAbility: the evolved form of an active ability (a weapon), with its own name, icon,
// card and effect. It is offered once, as one more card, when its weapon has taken its last
// step and its partner (a passive ability) is held; taking it makes its changes to the
// weapon's launcher and shows its icon in the weapon's HUD slot. The pair and the changes are
// scene data; like every ability it lasts one run.
#pragma once

#include <vector>

#include "game/Abilities/AbilityBase.h"
#include "game/Abilities/StepTable.h"

class EvolutionAbility : public AbilityBase {
public:
    static constexpr const char* kCardText = "EVOLUTION!";

    engine::Ref<AbilityBase> weapon;   // the active ability that evolves
    engine::Ref<AbilityBase> partner;  // the passive ability it needs beside it
    std::vector<StatChange> changes;   // made to the weapon's launcher, in order

    EvolutionAbility() : AbilityBase(kCardText, {}) { isAnActiveAbility = true; }

    void Fields(engine::FieldVisitor& v) override;
    // One step only: the evolution itself.
    void Start() override;

    // Offered now: the weapon at its last step, the partner held, the evolution not yet taken.
    bool Ready() const;

    void OnActivated() override {}
    // The evolution: the changes on the weapon's launcher, and the new icon in its slot.
    void Action0() override;
};
