// StepTable: the upgrade cycles of the abilities that drive a launcher or a timed skill, as one
// table of rows {ability, card text, the number the step changes, how, by what}, in the order
// the steps come. An ability's upgrades take its rows in turn (see AbilityBase). The same
// changes, as data, make an evolution's effect (EvolutionAbility).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/data/Fields.h"

namespace engine {
class Behaviour;
}

// A number of a launcher or a timed skill that an upgrade step changes.
enum class Stat {
    Projectiles,  // the most shots in one volley
    Cooldown,     // seconds between two volleys or two actions
    Damage,       // the factor on every shot's damage
    Area,         // the nova's pulse radius, the lightning strike's blast radius
    Bounces,      // mobs one chain-lightning bolt hits
    Pull,         // the gravity ball's pull
    Slow,         // the factor on the speed of mobs the nova strikes
    Duration,     // seconds the energy shield lasts
    Regen,        // hit points one regeneration heals
};
STORMLANE_ENUM(Stat, Projectiles, Cooldown, Damage, Area, Bounces, Pull, Slow, Duration, Regen)

enum class StepOp { Add, Subtract, Times };
STORMLANE_ENUM(StepOp, Add, Subtract, Times)

// One change of one number: `stat` gets `by` added, subtracted or multiplied in.
struct StatChange {
    Stat stat = Stat::Damage;
    StepOp op = StepOp::Times;
    float by = 1.0f;

    void Fields(engine::FieldVisitor& v);
};

struct StepRow {
    const char* ability;  // the ability's name, as its class gives it
    const char* text;     // the card text
    StatChange change;
};

// The rows of `ability`, in order; empty for an ability the table does not hold.
std::vector<StepRow> CycleOf(std::string_view ability);

// The number `stat` names on a launcher or timed skill; none where the part has no such number.
using StatNumber = std::variant<std::monostate, int*, float*>;
StatNumber NumberOf(engine::Behaviour& part, Stat stat);

// Makes the change on `part`; a part without the number stays as it is.
void ApplyChange(engine::Behaviour& part, const StatChange& change);

// Writes to `out` what the change would do to `part`, in its numbers: "2 → 3 projectiles",
// "cooldown 1.6 → 1.1 s"; empty where the part has no such number. `out` is reused: a text no
// longer than its capacity allocates nothing (cards are dealt in play).
void DescribeChange(engine::Behaviour& part, const StatChange& change, std::string& out);

// A number as a card shows it: at most two decimals, no trailing zeros ("1.6", "2", "0.95").
struct CardNumber {
    explicit CardNumber(float value);
    char text[16];
};
