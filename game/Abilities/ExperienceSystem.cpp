#include "game/Abilities/ExperienceSystem.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(ExperienceSystem)

void ExperienceSystem::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("lsXPCapsPerLevel", lsXPCapsPerLevel);
}

void ExperienceSystem::EarnXP(int xpAmount) {
    currentXP += xpAmount;
    GotXP.Raise();
    CheckLevelUpgrade();
}

void ExperienceSystem::InitialIncrease() {
    XPLevelUpgraded.Raise();
}

void ExperienceSystem::CheckLevelUpgrade() {
    const int n = int(lsXPCapsPerLevel.size());
    if (n == 0) {
        engine::Log::Error("XP Sisteminde Level Cap seviyeleri tanimli degil!");
        return;
    }
    if (currentLevel >= n) {
        engine::Log::Warning("XP seviyesi maksimuma ulaşmış");
        return;
    }
    // At most one level per check, however many caps the total has passed.
    if (currentXP >= lsXPCapsPerLevel[size_t(currentLevel)]) {
        ++currentLevel;
        XPLevelUpgraded.Raise();
        if (currentLevel == n) return;  // the last cap: no bar left to fill
    }
    const int level = currentLevel;
    const int span = level == 0
                         ? lsXPCapsPerLevel[0]
                         : lsXPCapsPerLevel[size_t(level)] - lsXPCapsPerLevel[size_t(level - 1)];
    const int progress = level == 0 ? currentXP : currentXP - lsXPCapsPerLevel[size_t(level - 1)];
    // Equal or falling caps leave no span to divide by: the bar then shows full.
    const float fill = span > 0 ? float(progress) / float(span) : 1.0f;
    GotXPFillValue.Raise(fill);
}
