// LauncherUnlocks: the launchers switched on when a run starts, before abilities exist to
// unlock them (the `--unlock` option). The choice lives as long as the application, so every
// run of the level in one program starts with the same weapons; a new runtime clears it.
#pragma once

#include <string>
#include <vector>

#include "game/Combat/AttackStyles.h"

class PlayerAttack;

class LauncherUnlocks {
public:
    static inline std::vector<AttackStyles> atStart;  // in the order given

    // "all", or AttackStyles names of launchers separated by commas ("Fireball,Nova"), each
    // exactly as spelled in the enum and named once. False with `error` saying what is wrong
    // (an unknown or empty name, one named twice, "all" in a list); `out` holds the styles in
    // the given order.
    static bool Parse(const std::string& names, std::vector<AttackStyles>& out, std::string& error);
    // The names Parse reads back into the same styles ("" for none).
    static std::string Names(const std::vector<AttackStyles>& styles);

    // Activates every launcher of `style` under the hero's AbilitiesParent, by itself (the
    // abilities take theirs at the start: AbilitySystem::TakeLaunchersAtStart).
    static void SwitchOn(AttackStyles style);
    // Every launcher under the hero's AbilitiesParent, switched on or not, in hierarchy order.
    static void FindLaunchers(std::vector<PlayerAttack*>& out);
};
