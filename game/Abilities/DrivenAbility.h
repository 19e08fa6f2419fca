// DrivenAbility: an ability that drives one part on a child object (a launcher, a timed skill),
// which its data names by a field of the ability's own. Taking it switches the part's object on;
// its upgrade steps are its rows of the step table, each a change of one of the part's numbers,
// and a card tells that change in the part's present numbers. A missing part takes the steps
// without effect.
#pragma once

#include <string>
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
    Part* drivenPart() const { return part.Get(); }

protected:
    // `partField` names the part in the ability's data; `ability` the ability's table rows.
    DrivenAbility(const char* partField, const char* ability)
        : AbilityBase(kUnlockText, Steps(ability)),
          _partField(partField),
          _rows(CycleOf(ability)) {}

    // Makes one change to the part, as a step off the cycle does.
    void Apply(const StatChange& change) {
        if (part) ApplyChange(*part, change);
    }
    // The change the upgrade at `entry` (1 to 8) makes; a step off the cycle overrides it.
    virtual StatChange ChangeAt(int entry) const {
        return _rows[size_t(entry - 1) % _rows.size()].change;
    }
    void StepChange(int entry, std::string& out) const override {
        if (part && !_rows.empty())
            DescribeChange(*part, ChangeAt(entry), out);
        else
            out.clear();
    }

    engine::Ref<Part> part;

private:
    std::vector<Step> Steps(const char* ability) {
        std::vector<Step> steps;
        for (const StepRow& row : CycleOf(ability))
            steps.push_back({row.text, [this, change = row.change] { Apply(change); }});
        return steps;
    }

    const char* _partField;
    std::vector<StepRow> _rows;
};
