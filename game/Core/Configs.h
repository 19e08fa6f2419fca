// Configs: the game's global tuning values of movement speed, set once when the class is
// first used. Every member is static; the scene component itself carries nothing.
#pragma once

#include <array>

#include "engine/core/Behaviour.h"

class Configs : public engine::Behaviour {
public:
    static inline float SPEED_TARGET = 2.0f;            // camera rig's forward pace, units/s
    static inline float SPEED_PLAYER_BASE_MIN = 0.0f;   // lower clamp of the hero's speed
    static inline float SPEED_PLAYER_BASE_MAX = 10.0f;  // upper clamp of the hero's speed

    // Tables of the passive abilities' tiers, indexed 0 to 3 (kept for tuning; unread).
    class PlayerAbilityAttributes {
    public:
        static inline std::array<float, 4> ArmorDamageReductionPercentages{0.0f, 0.05f, 0.1f,
                                                                           0.15f};
        static inline std::array<float, 4> DamageIncreaseBonusPercentages{0.0f, 0.05f, 0.1f, 0.15f};
    };
};
