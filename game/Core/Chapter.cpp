#include "game/Core/Chapter.h"

#include <cmath>
#include <string>

#include "engine/data/DataAssetRegistry.h"

STORMLANE_DATA_ASSET(ChapterRise)

void ChapterRise::Fields(engine::FieldVisitor& v) {
    const auto rise = [&v](const char* name, float& value) {
        v.Field(name, value);
        if (v.reading() && value < 0.0f)
            v.Reject(name, "expected a rise of 0 or more per pass, not " + std::to_string(value));
    };
    rise("healthPerPass", healthPerPass);
    rise("damagePerPass", damagePerPass);
    rise("countPerPass", countPerPass);
    rise("healthPerLevel", healthPerLevel);
    rise("damagePerLevel", damagePerLevel);
}

void Chapter::Set(int pass, int levelInPass, const ChapterRise* rise) {
    _pass = pass < 0 ? 0 : pass;
    const float p = float(_pass);
    const float l = float(levelInPass < 0 ? 0 : levelInPass);
    _health = 1.0f + (rise ? rise->healthPerPass * p + rise->healthPerLevel * l : 0.0f);
    _damage = 1.0f + (rise ? rise->damagePerPass * p + rise->damagePerLevel * l : 0.0f);
    _count = 1.0f + (rise ? rise->countPerPass * p : 0.0f);
}

int Chapter::Count(int count) {
    if (count <= 0) return count;
    return int(std::lround(float(count) * _count));
}
