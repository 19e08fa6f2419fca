/*
 * Builds an ability's table of nine steps and runs it one entry at a time, with `level` as the
 * position of the next entry. Start pairs each action with its text; GetDescription reads the
 * entry that OnUpgraded would run next. Both check the position, so a level past the table reads
 * as empty and runs no action.
 */
#include "game/Abilities/AbilityBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/Abilities/AbilitySystem.h"
#include "game/Services/Vibrator.h"

void AbilityBase::Fields(engine::FieldVisitor& v) {
    v.Field("MaxLevel", MaxLevel);
    v.Field("abilityName", abilityName);
    v.Field("icon", icon);
    v.Field("isAnActiveAbility", isAnActiveAbility);
    v.Field("summary", summary);
}

void AbilityBase::Start() {
    // The draw offers an ability while level < MaxLevel, so a MaxLevel of 10 would deal a card at
    // level 9, where the table has no entry.
    if (MaxLevel > kStepCount) {
        engine::Log::Warning(abilityName + ": MaxLevel above the nine steps, held at 9");
        MaxLevel = kStepCount;
    }
    dictAbilityLevels = {
        {&AbilityBase::Action0, descriptiveText()}, {&AbilityBase::Action1, descLevel1()},
        {&AbilityBase::Action2, descLevel2()},      {&AbilityBase::Action3, descLevel3()},
        {&AbilityBase::Action4, descLevel4()},      {&AbilityBase::Action5, descLevel5()},
        {&AbilityBase::Action6, descLevel6()},      {&AbilityBase::Action7, descLevel7()},
        {&AbilityBase::Action8, descLevel8()},
    };
}

const std::string& AbilityBase::GetDescription() const {
    static const std::string kNone;
    if (level < 0 || size_t(level) >= dictAbilityLevels.size()) return kNone;
    return dictAbilityLevels[size_t(level)].second;
}

// Asks the getters rather than the table, so it also works before Start.
std::size_t AbilityBase::LongestStepText() const {
    const std::string texts[] = {descriptiveText(), descLevel1(), descLevel2(),
                                 descLevel3(),      descLevel4(), descLevel5(),
                                 descLevel6(),      descLevel7(), descLevel8()};
    std::size_t longest = 0;
    for (const std::string& t : texts) longest = std::max(longest, t.size());
    return longest;
}

void AbilityBase::Explanation(std::string& out) const {
    if (level <= 0)
        out.assign(summary);
    else if (level < kStepCount)
        StepChange(level, out);
    else
        out.clear();
}

void AbilityBase::OnUpgraded() {
    if (AbilitySystem::I) AbilitySystem::I->MoveAbilityToSelected(this);
    // The draw keeps level below MaxLevel (at most 9), so the table always has the entry.
    if (level >= 0 && size_t(level) < dictAbilityLevels.size())
        (this->*dictAbilityLevels[size_t(level)].first)();
    // Raised after the action, which therefore still sees the old level, while AbilityUpgraded's
    // listeners see the new one.
    level += 1;
    AbilityUpgraded.Raise();
    Vibrator::Haptic(engine::HapticPattern::MediumImpact);
}
