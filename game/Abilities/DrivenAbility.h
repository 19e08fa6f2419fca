// DrivenAbility: an ability that drives one part on a child object (a launcher, a timed skill),
// which its data names by a field of the ability's own. Taking it switches the part's object on;
// its upgrade steps are its rows of the step table, each a change of one of the part's numbers.
// A missing part takes the steps without effect.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/Abilities/AbilityBase.h"
#include "game/Abilities/StepTable.h"

template <class Part>
class DrivenAbility : public AbilityBase {
public:
    void Fields(engine::FieldVisitor& v) override {
        AbilityBase::Fields(v);
        v.Field(_partField, part);
    }
    void OnActivated() override {
        if (part) part->gameObject()->SetActive(true);
    }

protected:
    // `partField` names the part in the ability's data; `ability` the ability's table rows.
    DrivenAbility(const char* partField, const char* ability)
        : AbilityBase(kUnlockText, Steps(ability)), _partField(partField) {}

    // Makes one change to the part, as a step off the cycle does.
    void Apply(const StepRow& row) {
        if (part) ApplyStep(*part, row);
    }

    engine::Ref<Part> part;

private:
    std::vector<Step> Steps(const char* ability) {
        std::vector<Step> steps;
        for (const StepRow& row : CycleOf(ability))
            steps.push_back({row.text, [this, row] { Apply(row); }});
        return steps;
    }

    const char* _partField;
};
