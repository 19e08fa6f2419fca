#include "game/Core/LevelPlatformHolder.h"

#include "engine/data/DataAssetRegistry.h"

STORMLANE_DATA_ASSET(LevelPlatformHolder)

void LevelPlatformHolder::Step::StepMobs::Fields(engine::FieldVisitor& v) {
    v.Field("mobType", mobType);
    v.FieldAtLeast("count", count, 0);
}

void LevelPlatformHolder::Step::Fields(engine::FieldVisitor& v) {
    v.Field("lsMobs", lsMobs);
}

void LevelPlatformHolder::Fields(engine::FieldVisitor& v) {
    v.Field("theme", theme);
    v.Field("steps", steps);
}
