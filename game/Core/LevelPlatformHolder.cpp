/*
 * Maps a level definition to named data fields, from the level through its steps down to their mob
 * groups, with a floor of 0 on each group's count.
 */
#include "game/Core/LevelPlatformHolder.h"

#include "engine/data/DataAssetRegistry.h"

STORMLANE_DATA_ASSET(LevelPlatformHolder)

void LevelPlatformHolder::Step::StepMobs::Fields(engine::FieldVisitor& v) {
    v.Field("mobType", mobType);
    v.FieldAtLeast("count", count, 0);
    v.Field("place", place);
    v.Field("from", from);
}

void LevelPlatformHolder::Step::Fields(engine::FieldVisitor& v) {
    v.Field("lsMobs", lsMobs);
}

void LevelPlatformHolder::Fields(engine::FieldVisitor& v) {
    v.Field("theme", theme);
    v.Field("steps", steps);
    v.Field("boss", boss);
}
