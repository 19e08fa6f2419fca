// CombatSounds: the sound a launcher's shot and an attack object's hit play, by attack style.
// The names are fixed strings (the bank's "shot_<style>" and "hit_<style>"), so a shot or a
// hit plays its sound without building a name in the frame:
//
//   engine::Sound::Play(CombatSounds::Shot(attackStyle));
//
// The nova's pulse is its shot and its hit; the meteor's warning and impact stand for its own.
#pragma once

#include <array>
#include <string_view>

#include "game/Combat/AttackStyles.h"

namespace CombatSounds {

namespace detail {
// In the order of AttackStyles' values.
inline constexpr std::array<std::string_view, 8> kShots{"shot_Fireball",    "shot_ChainLightning",
                                                        "shot_GravityBall", "shot_LightningStrike",
                                                        "shot_SingleShot",  "nova",
                                                        "shot_Tornado",     "meteor_warning"};
inline constexpr std::array<std::string_view, 8> kHits{"hit_Fireball",    "hit_ChainLightning",
                                                       "hit_GravityBall", "hit_LightningStrike",
                                                       "hit_SingleShot",  "nova",
                                                       "hit_Tornado",     "meteor_impact"};

// A value outside the enumeration (bad data cast in) falls back to the first style's sound.
constexpr std::size_t Index(AttackStyles style) {
    const auto i = static_cast<std::size_t>(style);
    return i < kShots.size() ? i : 0;
}
}  // namespace detail

constexpr std::string_view Shot(AttackStyles style) {
    return detail::kShots[detail::Index(style)];
}
constexpr std::string_view Hit(AttackStyles style) {
    return detail::kHits[detail::Index(style)];
}

}  // namespace CombatSounds
