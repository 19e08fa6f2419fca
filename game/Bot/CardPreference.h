// CardPreference: how the autoplay bot chooses among the upgrade cards dealt to it. Each card
// gets a score and the highest wins (the leftmost on a tie):
//   - an evolution, whenever one is dealt;
//   - a new weapon first, while fewer than four are held (more launchers, more kills): the
//     nova (it hits every mob around), then fireball, chain lightning, single shot, lightning
//     strike, gravity ball;
//   - then survival: regeneration, armour, one more projectile on every launcher, shorter
//     cooldowns, the energy shield;
//   - then upgrades of weapons already held, in the same weapon order.
// So a long headless run grows stronger level by level in the order a careful player would.
#pragma once

class AbilityBase;

namespace CardPreference {

// Higher is better.
int Score(const AbilityBase& ability);

}  // namespace CardPreference
