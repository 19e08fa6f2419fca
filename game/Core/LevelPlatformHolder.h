// LevelPlatformHolder: one level definition, an authored data asset (assets/levels/*.json):
// a visual theme, the ordered steps of the track, each step naming how many mobs of which
// kind stand on one segment (and where: in rows ahead, across the whole lane, or sent as a
// wave from behind or the sides), and the boss waiting on the end segment. Read-only at run
// time.
#pragma once

#include <vector>

#include "engine/data/Fields.h"

class LevelPlatformHolder : public engine::DataAsset {
public:
    // The look of the level; its value indexes the track's per-theme templates.
    enum class Theme : int { Asia = 0, Desert = 1, Forest, BallRoom, Stadium, Urban };

    class Step {
    public:
        // The mob kinds; the key of the mob pools. The bosses and the horde's small mob come
        // after the six first kinds; None (last) names no kind, for a level without a boss.
        enum class MobType : int {
            Treant = 0,
            OneEyed = 1,
            Spider = 2,
            Hand = 3,
            Orc = 4,
            WereRat = 5,
            Brute,
            Oracle,
            Broodmother,
            Swarmling,
            None
        };
        // Where a group stands: in rows of five on the left of the lane (the first kind of
        // step), or spread evenly across the whole lane.
        enum class Place : int { Rows, Lane };
        // Where a group comes from: set out on its segment, waiting for the hero (Ahead), or
        // sent as a wave chasing the hero at once, from behind it or from both sides.
        enum class From : int { Ahead, Behind, Sides };

        struct StepMobs {
            MobType mobType = MobType::Treant;  // which kind
            int count = 0;                      // how many of it
            Place place = Place::Rows;
            From from = From::Ahead;
            void Fields(engine::FieldVisitor& v);
        };

        std::vector<StepMobs> lsMobs;  // the groups of this step, in order
        void Fields(engine::FieldVisitor& v);
    };

    Theme theme = Theme::Asia;  // the look of the level
    std::vector<Step> steps;    // in track order; step 0 goes on the first mob-carrying segment
    Step::MobType boss =
        Step::MobType::None;  // waits on the end segment; the gate opens at its death

    void Fields(engine::FieldVisitor& v) override;
};

STORMLANE_ENUM(LevelPlatformHolder::Theme, Asia, Desert, Forest, BallRoom, Stadium, Urban)
STORMLANE_ENUM(LevelPlatformHolder::Step::MobType, Treant, OneEyed, Spider, Hand, Orc, WereRat,
               Brute, Oracle, Broodmother, Swarmling, None)
STORMLANE_ENUM(LevelPlatformHolder::Step::Place, Rows, Lane)
STORMLANE_ENUM(LevelPlatformHolder::Step::From, Ahead, Behind, Sides)
