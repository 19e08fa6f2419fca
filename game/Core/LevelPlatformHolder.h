// LevelPlatformHolder: one level definition, an authored data asset (assets/levels/*.json):
// a visual theme and the ordered steps of the track, each step naming how many mobs of which
// kind stand on one segment. Read-only at run time.
#pragma once

#include <vector>

#include "engine/data/Fields.h"

class LevelPlatformHolder : public engine::DataAsset {
public:
    // The look of the level; its value indexes the track's per-theme templates.
    enum class Theme : int { Asia = 0, Desert = 1 };

    class Step {
    public:
        // The mob kinds; the key of the mob pools.
        enum class MobType : int {
            Treant = 0,
            OneEyed = 1,
            Spider = 2,
            Hand = 3,
            Orc = 4,
            WereRat = 5
        };

        struct StepMobs {
            MobType mobType = MobType::Treant;  // which kind
            int count = 0;                      // how many of it
            void Fields(engine::FieldVisitor& v);
        };

        std::vector<StepMobs> lsMobs;  // the groups of this step, in order
        void Fields(engine::FieldVisitor& v);
    };

    Theme theme = Theme::Asia;  // the look of the level
    std::vector<Step> steps;    // in track order; step 0 goes on the first mob-carrying segment

    void Fields(engine::FieldVisitor& v) override;
};

STORMLANE_ENUM(LevelPlatformHolder::Theme, Asia, Desert)
STORMLANE_ENUM(LevelPlatformHolder::Step::MobType, Treant, OneEyed, Spider, Hand, Orc, WereRat)
