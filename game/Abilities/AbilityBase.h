// AbilityBase: one ability the hero can gain during a run, active (a launcher that fires by
// itself) or passive (a bonus or a timed skill). It has a level and a table of nine upgrade
// steps, each an action and the text its card shows; choosing the ability's card runs the step
// at position `level`. Entry 0 is the unlock, entries 1 to 8 the upgrades, which take the
// ability's cycle of {card text, effect} in turn. The ability's launcher or skill lies on a
// child object.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/data/Fields.h"

class AbilityBase : public engine::Behaviour {
public:
    static constexpr int kStepCount = 9;

    // -- news
    static inline engine::Event<> AbilityUpgraded;  // after any ability ran an upgrade step

    // -- data
    int level = 0;                   // steps taken; the position of the next step
    int MaxLevel = 8;                // offered only while level < MaxLevel; at most kStepCount
    std::string abilityName;         // the card title
    engine::AssetPath icon;          // on the card and in the HUD slot
    bool isAnActiveAbility = false;  // only the card's title colour depends on it
    std::string summary;             // what the ability does, in one short line

    void Fields(engine::FieldVisitor& v) override;

    // -- creation
    // Fills the step table once, before the ability's first frame.
    void Start() override;

    // -- the ability's own behaviour
    // Called once, when the ability is first taken: enables what it drives.
    virtual void OnActivated() = 0;
    // Runs the next step: log, take the ability, run the action, count it, tell everyone,
    // haptic.
    virtual void OnUpgraded();

    // The text of the step that choosing the ability now would run; empty past the table.
    const std::string& GetDescription() const;
    // The length of the longest step text (capacity a card's label keeps for any of them).
    std::size_t LongestStepText() const;
    // The line a card shows under the step's text: on the first card what the ability does
    // (its summary), on later ones what the step changes, in numbers ("2 → 3 projectiles");
    // empty where there is nothing to say. Written to `out`, which is reused: a text no longer
    // than its capacity allocates nothing (cards are dealt in play).
    void Explanation(std::string& out) const;
    bool stepTableFilled() const { return !dictAbilityLevels.empty(); }

    // -- step texts (entry 0, then entries 1 to 8): the unlock text, then the cycle's texts in
    // turn (three steps: entries 1 to 8 show texts 1, 2, 3, 1, 2, 3, 1, 2). An ability made
    // without a cycle has none; one whose entries leave the cycle overrides the getters.
    virtual std::string descriptiveText() const { return _unlockText; }
    virtual std::string descLevel1() const { return UpgradeText(1); }
    virtual std::string descLevel2() const { return UpgradeText(2); }
    virtual std::string descLevel3() const { return UpgradeText(3); }
    virtual std::string descLevel4() const { return UpgradeText(4); }
    virtual std::string descLevel5() const { return UpgradeText(5); }
    virtual std::string descLevel6() const { return UpgradeText(6); }
    virtual std::string descLevel7() const { return UpgradeText(7); }
    virtual std::string descLevel8() const { return UpgradeText(8); }

    // -- step actions (entry 0, then entries 1 to 8): the unlock does nothing, the upgrades run
    // the cycle's effects in turn; an ability whose entries leave the cycle overrides them.
    virtual void Action0() {}
    virtual void Action1() { RunCycleStep(1); }
    virtual void Action2() { RunCycleStep(2); }
    virtual void Action3() { RunCycleStep(3); }
    virtual void Action4() { RunCycleStep(4); }
    virtual void Action5() { RunCycleStep(5); }
    virtual void Action6() { RunCycleStep(6); }
    virtual void Action7() { RunCycleStep(7); }
    virtual void Action8() { RunCycleStep(8); }

protected:
    static constexpr const char* kUnlockText = "UNLOCK!";  // entry 0 of nearly every ability

    // One upgrade step: what its card says and what it does (an empty effect does nothing).
    struct Step {
        std::string text;
        std::function<void()> effect;
    };

    AbilityBase() = default;
    // The unlock text and the cycle of upgrade steps are the ability's own, fixed when it is
    // made. Effects may refer to the ability itself: a component is never copied or moved.
    AbilityBase(std::string unlockText, std::vector<Step> cycle)
        : _unlockText(std::move(unlockText)), _cycle(std::move(cycle)) {}

    // Writes what the upgrade at `entry` (1 to 8) would change, in numbers, to `out` (cleared
    // first); the base says nothing.
    virtual void StepChange(int /*entry*/, std::string& out) const { out.clear(); }

    using Action = void (AbilityBase::*)();
    // The nine steps by position: each action resolves to the ability's own override; each
    // text was read once, when the table was filled.
    std::vector<std::pair<Action, std::string>> dictAbilityLevels;

private:
    // The cycle's step at upgrade entry `entry` (1 to 8); null without a cycle.
    const Step* CycleStep(int entry) const {
        if (_cycle.empty()) return nullptr;
        return &_cycle[size_t(entry - 1) % _cycle.size()];
    }
    std::string UpgradeText(int entry) const {
        const Step* step = CycleStep(entry);
        return step ? step->text : std::string();
    }
    void RunCycleStep(int entry) const {
        const Step* step = CycleStep(entry);
        if (step && step->effect) step->effect();
    }

    std::string _unlockText;
    std::vector<Step> _cycle;
};
