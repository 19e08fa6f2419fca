/*
 * Keeps the upgrade steps as data: a row ties an ability's name to a card text and one change of
 * one number. CycleOf picks out an ability's rows, and NumberOf finds the member that a Stat
 * stands for on a given part. ApplyChange and DescribeChange both go through NumberOf and Changed,
 * so the number a card promises is the one the step produces. A part that lacks the stat is left
 * as it is and gets an empty text.
 */
#include "game/Abilities/StepTable.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/Abilities/EnergyShieldBehavior.h"
#include "game/Abilities/HPRegenBehavior.h"
#include "game/Combat/ChainLightningAttack.h"
#include "game/Combat/GravityBallAttack.h"
#include "game/Combat/NovaAttack.h"

namespace {

using enum Stat;
using enum StepOp;

// clang-format off
const StepRow kRows[] = {
    {"FireBall", "PROJECTILE:\r\n<color=green>+1</color>", {Projectiles, Add, 1}},
    {"FireBall", "COOLDOWN:\r\n<color=green>-0.5</color>", {Cooldown, Subtract, 0.5f}},
    {"FireBall", "DAMAGE:\r\n<color=\"green\">+20%</color>", {Damage, Add, 0.2f}},
    {"SingleShot", "PROJECTILE COUNT:\r\n<color=green>+1</color>", {Projectiles, Add, 1}},
    {"SingleShot", "DAMAGE:\r\n<color=green>+10%</color>", {Damage, Times, 1.1f}},
    {"SingleShot", "COOLDOWN:\r\n<color=green>-10%</color>", {Cooldown, Times, 0.9f}},
    {"ChainLightning", "BOUNCE:\r\n<color=\"green\">+1</color>", {Bounces, Add, 1}},
    {"ChainLightning", "COOLDOWN:\r\n<color=\"green\">-1</color>", {Cooldown, Subtract, 1}},
    {"ChainLightning", "DAMAGE:\r\n<color=\"green\">+20%</color>", {Damage, Times, 1.2f}},
    {"GravityBall", "DRAG FORCE:\r\n<color=green>+10%</color>", {Pull, Times, 1.1f}},
    {"GravityBall", "DAMAGE:\r\n<color=green>+10%</color>", {Damage, Times, 1.1f}},
    {"GravityBall", "PROJECTILE COUNT:\r\n<color=green>+1</color>", {Projectiles, Add, 1}},
    {"GravityBall", "COOLDOWN:\r\n<color=green>-10%</color>", {Cooldown, Times, 0.9f}},
    {"Lightning", "DAMAGE:\r\n<color=green>+5%</color>", {Damage, Times, 1.05f}},
    {"Lightning", "AREA:\r\n<color=green>+5%</color>", {Area, Times, 1.05f}},
    {"Lightning", "COOLDOWN:\r\n<color=green>-5%</color>", {Cooldown, Times, 0.95f}},
    {"Lightning", "PROJECTILE COUNT:\r\n<color=green>+1</color>", {Projectiles, Add, 1}},
    {"Nova", "DAMAGE:\r\n<color=green>+5%</color>", {Damage, Times, 1.05f}},
    {"Nova", "RADIUS:\r\n<color=green>+5%</color>", {Area, Times, 1.05f}},
    {"Nova", "COOLDOWN:\r\n<color=green>-5%</color>", {Cooldown, Times, 0.95f}},
    {"Nova", "SLOW ENEMIES:\r\n<color=green>+5%</color>", {Slow, Times, 0.95f}},
    {"EnergyShield", "DURATION:\r\n<color=green>+5%</color>", {Duration, Times, 1.05f}},
    {"EnergyShield", "COOLDOWN:\r\n<color=green>-5%</color>", {Cooldown, Times, 0.95f}},
    {"HPRegen", "REGENERATION:\r\n<color=green>+5%</color>", {Regen, Times, 1.05f}},
    {"HPRegen", "COOLDOWN:\r\n<color=green>-10%</color>", {Cooldown, Times, 0.9f}},
};
// clang-format on

template <class Number>
Number Changed(Number number, const StatChange& change) {
    // For an integer Number, Add and Subtract cut `by` to a whole number first, while Times
    // multiplies in float and cuts the product: 3 times 1.5 gives 4.
    switch (change.op) {
        case Add:
            return number + Number(change.by);
        case Subtract:
            return number - Number(change.by);
        case Times:
            return Number(number * change.by);
    }
    // Reached when op matches no case: the number stays unchanged.
    return number;
}

// How a card words a change of `stat`: the number before and after fill the two blanks.
const char* Wording(Stat stat) {
    // Each text needs exactly two %s, and %% for a printed percent sign, because DescribeChange
    // uses it as an snprintf format with two strings.
    switch (stat) {
        case Projectiles:
            return "%s \u2192 %s projectiles";
        case Cooldown:
            return "cooldown %s \u2192 %s s";
        case Damage:
            return "damage \u00d7%s \u2192 \u00d7%s";
        case Area:
            return "radius %s \u2192 %s m";
        case Bounces:
            return "%s \u2192 %s enemies per bolt";
        case Pull:
            return "pull %s \u2192 %s";
        case Slow:
            return "enemies hit: speed %s \u2192 %s %%";
        case Duration:
            return "shield %s \u2192 %s s";
        case Regen:
            return "heals %s \u2192 %s HP";
    }
    return "%s \u2192 %s";
}

}  // namespace

// Lets a change come from scene data, as EvolutionAbility's list does; the rows above are built in
// code.
void StatChange::Fields(engine::FieldVisitor& v) {
    v.Field("stat", stat);
    v.Field("op", op);
    v.Field("by", by);
}

// Rows keep their table order, which sets the order of the upgrades: with FireBall's three rows,
// entry 4 is row (4 - 1) % 3 = 0, the projectile again. An unknown name gives an empty list.
std::vector<StepRow> CycleOf(std::string_view ability) {
    std::vector<StepRow> rows;
    for (const StepRow& row : kRows)
        if (ability == row.ability) rows.push_back(row);
    return rows;
}

// The result points into the part itself, so writing through it changes the live number, and it
// holds only while the part exists. Either cast may give null, so each case tests the one it
// needs.
StatNumber NumberOf(engine::Behaviour& part, Stat stat) {
    auto* attack = dynamic_cast<PlayerAttack*>(&part);
    auto* skill = dynamic_cast<PassiveSkill*>(&part);
    switch (stat) {
        case Projectiles:
            if (attack) return &attack->projectileCount;
            break;
        case Cooldown:
            if (attack) return &attack->cooldown;
            // Launchers and timed skills share no cooldown member here, so each kind is tried in
            // turn.
            if (skill) return &skill->cooldown;
            break;
        case Damage:
            if (attack) return &attack->damageBonusMultipliar;
            break;
        case Area:
            if (attack) return &attack->radiusAreaAttack;
            break;
        case Bounces:
            if (auto* chain = dynamic_cast<ChainLightningAttack*>(&part))
                return &chain->hitCountMax;
            break;
        case Pull:
            if (auto* ball = dynamic_cast<GravityBallAttack*>(&part))
                return &ball->dragForceMultipliar;
            break;
        case Slow:
            if (auto* nova = dynamic_cast<NovaAttack*>(&part)) return &nova->slowMultipliar;
            break;
        case Duration:
            if (auto* shield = dynamic_cast<EnergyShieldBehavior*>(&part)) return &shield->duration;
            break;
        case Regen:
            if (auto* regen = dynamic_cast<HPRegenBehavior*>(&part)) return &regen->regenAmount;
            break;
    }
    // The part lacks this stat: the empty result holds std::monostate, which both visitors below
    // skip.
    return {};
}

void ApplyChange(engine::Behaviour& part, const StatChange& change) {
    std::visit(
        [&](auto number) {
            // The test must be made at compile time, since a monostate cannot be dereferenced and
            // the branch would not compile for it.
            if constexpr (!std::is_same_v<decltype(number), std::monostate>)
                *number = Changed(*number, change);
        },
        NumberOf(part, change.stat));
}

void DescribeChange(engine::Behaviour& part, const StatChange& change, std::string& out) {
    out.clear();
    std::visit(
        [&](auto number) {
            if constexpr (!std::is_same_v<decltype(number), std::monostate>) {
                // The slow is a factor on the speed: shown as the share of speed left.
                const float scale = change.stat == Slow ? 100.0f : 1.0f;
                // The change is made on the raw number and scaled afterwards: a slow of 1 times
                // 0.95 shows as 100 and 95. Nothing is written back to the part.
                const CardNumber from(float(*number) * scale);
                const CardNumber to(float(Changed(*number, change)) * scale);
                char line[96];
                // A text too long for the buffer is cut short, not written past its end.
                std::snprintf(line, sizeof line, Wording(change.stat), from.text, to.text);
                out.assign(line);
            }
        },
        NumberOf(part, change.stat));
}

// Rounds to two decimals, then strips what carries no information: 1.1 goes from "1.10" to "1.1",
// and 100 from "100.00" to "100".
CardNumber::CardNumber(float value) {
    std::snprintf(text, sizeof text, "%.2f", double(std::round(value * 100.0f) / 100.0f));
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == '0') text[--n] = '\0';
    // The point stops the loop above, so the zeros of a whole number such as 100 survive; only
    // then can the point be last.
    if (n > 0 && text[n - 1] == '.') text[--n] = '\0';
    // A tiny negative such as -0.001 rounds to negative zero, printed as "-0.00" and stripped to
    // "-0" by now.
    if (std::strcmp(text, "-0") == 0) std::strcpy(text, "0");
}
