// AbilityBase: one ability the hero can gain during a run, active (a launcher that fires by
// itself) or passive (a bonus or a timed skill). It has a level and a table of nine upgrade
// steps, each an action and the text its card shows; choosing the ability's card runs the step
// at position `level`. Entry 0 is the unlock, entries 1 to 8 the upgrades. The ability's
// launcher or skill lies on a child object.
#pragma once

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
    bool stepTableFilled() const { return !dictAbilityLevels.empty(); }

    // -- step texts (entry 0, then entries 1 to 8): the unlock text, then the upgrade texts in
    // turn (three texts: entries 1 to 8 show texts 1, 2, 3, 1, 2, 3, 1, 2). An ability made
    // without texts has none; one whose entries follow no cycle overrides the getters.
    virtual std::string descriptiveText() const { return _unlockText; }
    virtual std::string descLevel1() const { return UpgradeText(1); }
    virtual std::string descLevel2() const { return UpgradeText(2); }
    virtual std::string descLevel3() const { return UpgradeText(3); }
    virtual std::string descLevel4() const { return UpgradeText(4); }
    virtual std::string descLevel5() const { return UpgradeText(5); }
    virtual std::string descLevel6() const { return UpgradeText(6); }
    virtual std::string descLevel7() const { return UpgradeText(7); }
    virtual std::string descLevel8() const { return UpgradeText(8); }

    // -- step actions (entry 0, then entries 1 to 8); the base ones do nothing
    virtual void Action0() {}
    virtual void Action1() {}
    virtual void Action2() {}
    virtual void Action3() {}
    virtual void Action4() {}
    virtual void Action5() {}
    virtual void Action6() {}
    virtual void Action7() {}
    virtual void Action8() {}

protected:
    static constexpr const char* kUnlockText = "UNLOCK!";  // entry 0 of nearly every ability

    AbilityBase() = default;
    // The texts are the ability's own, fixed when it is made.
    AbilityBase(std::string unlockText, std::vector<std::string> upgradeTexts)
        : _unlockText(std::move(unlockText)), _upgradeTexts(std::move(upgradeTexts)) {}

    using Action = void (AbilityBase::*)();
    // The nine steps by position: each action resolves to the ability's own override; each
    // text was read once, when the table was filled.
    std::vector<std::pair<Action, std::string>> dictAbilityLevels;

private:
    // The text of upgrade entry `entry` (1 to 8) in the cycle; empty without upgrade texts.
    std::string UpgradeText(int entry) const {
        if (_upgradeTexts.empty()) return {};
        return _upgradeTexts[size_t(entry - 1) % _upgradeTexts.size()];
    }

    std::string _unlockText;
    std::vector<std::string> _upgradeTexts;
};
