/*
 * Turns a pass and a level into three multipliers held in statics, which stay in force until the
 * next Set.
 */
#include "game/Core/Chapter.h"

#include <cmath>

#include "engine/data/DataAssetRegistry.h"

STORMLANE_DATA_ASSET(ChapterRise)

void ChapterRise::Fields(engine::FieldVisitor& v) {
    v.FieldAtLeast("healthPerPass", healthPerPass, 0.0f);
    v.FieldAtLeast("damagePerPass", damagePerPass, 0.0f);
    v.FieldAtLeast("countPerPass", countPerPass, 0.0f);
    v.FieldAtLeast("healthPerLevel", healthPerLevel, 0.0f);
    v.FieldAtLeast("damagePerLevel", damagePerLevel, 0.0f);
}

void Chapter::Set(int pass, int levelInPass, const ChapterRise* rise) {
    _pass = pass < 0 ? 0 : pass;
    const float p = float(_pass);
    const float l = float(levelInPass < 0 ? 0 : levelInPass);
    // The rises add up, they do not compound: with healthPerPass 0.5 and healthPerLevel 0.1, pass
    // 2 and level 3 give 1 + 1.0 + 0.3 = 2.3.
    _health = 1.0f + (rise ? rise->healthPerPass * p + rise->healthPerLevel * l : 0.0f);
    _damage = 1.0f + (rise ? rise->damagePerPass * p + rise->damagePerLevel * l : 0.0f);
    _count = 1.0f + (rise ? rise->countPerPass * p : 0.0f);
}

int Chapter::Count(int count) {
    if (count <= 0) return count;
    // Halves round away from zero: 3 mobs at scale 1.5 make 4.5, so 5.
    return int(std::lround(float(count) * _count));
}
