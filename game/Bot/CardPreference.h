// CardPreference: how the autoplay bot chooses among the upgrade cards dealt to it. Each card
// gets a score and the highest wins (the leftmost on a tie):
//   - an evolution, whenever one is dealt;
//   - a new weapon while fewer than two are held: the nova (it hits every mob around), then
//     fireball, chain lightning, single shot, lightning strike, gravity ball;
//   - an upgrade of the run's first weapon, the one the bot builds up to its last step;
//   - the passive ability that weapon's evolution needs;
//   - then survival: regeneration, armour, one more projectile on every launcher, shorter
//     cooldowns, the energy shield;
//   - then upgrades of the other weapons, and last further new weapons.
// So a long headless run grows one build to its evolution, as a careful player would.
#pragma once

class AbilityBase;

namespace CardPreference {

inline constexpr int kWeaponsWanted = 1;

// Higher is better.
int Score(const AbilityBase& ability);

}  // namespace CardPreference
