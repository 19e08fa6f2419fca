#include "game/Core/SaveLoadManager.h"

#include <limits>

#include "engine/platform/Preferences.h"

int SaveLoadManager::GetLevel() {
    const int level = engine::Preferences::GetInt(kLevelKey, 0);
    if (level < 0) {
        // A count never goes below 0: a hand-edited or damaged file. Kept aside, play from 0.
        engine::Preferences::DiscardDamaged(kLevelKey, "a count of completed levels, 0 or more");
        return 0;
    }
    return level;
}

void SaveLoadManager::IncreaseLevel() {
    // At the largest count the number stays there rather than wrapping to a negative one.
    const int level = GetLevel();
    if (level == std::numeric_limits<int>::max()) return;
    // The store writes the whole file atomically on every set: the count is never lost.
    engine::Preferences::SetInt(kLevelKey, level + 1);
}
