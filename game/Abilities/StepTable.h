// StepTable: the upgrade cycles of the abilities that drive a launcher or a timed skill, as one
// table of rows {ability, card text, the number the step changes, how, by what}, in the order
// the steps come. An ability's upgrades take its rows in turn (see AbilityBase).
#pragma once

#include <string_view>
#include <variant>
#include <vector>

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
    Pull,         // the factor on the gravity ball's pull
    Slow,         // the factor on the speed of mobs the nova strikes
    Duration,     // seconds the energy shield lasts
    Regen,        // hit points one regeneration heals
};

enum class StepOp { Add, Subtract, Times };

struct StepRow {
    const char* ability;  // the ability's name, as its class gives it
    const char* text;     // the card text
    Stat stat;
    StepOp op;
    float by;
};

// The rows of `ability`, in order; empty for an ability the table does not hold.
std::vector<StepRow> CycleOf(std::string_view ability);

// The number `stat` names on a launcher or timed skill; none where the part has no such number.
using StatNumber = std::variant<std::monostate, int*, float*>;
StatNumber NumberOf(engine::Behaviour& part, Stat stat);

// Changes the number `row` names on `part` as the row says; a part without it stays as it is.
void ApplyStep(engine::Behaviour& part, const StepRow& row);
