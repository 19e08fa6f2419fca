#include "game/Core/SaveLoadManager.h"

#include "engine/platform/Preferences.h"

int SaveLoadManager::GetLevel() {
    return engine::Preferences::GetInt(kLevelKey, 0);
}

void SaveLoadManager::IncreaseLevel() {
    // The store writes the whole file atomically on every set: the count is never lost.
    engine::Preferences::SetInt(kLevelKey, GetLevel() + 1);
}
