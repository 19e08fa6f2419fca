// The horde scene built from the game's own templates and components (GameHorde.cpp), for the
// benchmark and for looking at it in a window.
#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

class AbilityBase;
class Mob;
class PlayerAttack;

namespace horde {

struct GameScene {
    int n = 0;
    engine::Transform* hero = nullptr;
    engine::Rigidbody* heroBody = nullptr;
    std::vector<AbilityBase*> activeAbilities;  // the six launchers' abilities
    std::vector<PlayerAttack*> launchers;
    std::vector<Mob*> mobs;  // every pooled mob, in play or waiting (filled in the first frame)
    engine::Behaviour* director = nullptr;
};

// Builds the scene in the current runtime and starts the run; the mobs are set out in the
// first frame. The mob pools hold `spare` more mobs than are set out at the start, for mobs
// set out again while others are still dying. `scene` must outlive the runtime's frames.
void BuildGameScene(GameScene& scene, int n, bool ring, int spare);
// The spare mobs a scene of n mobs needs.
int SpareMobs(int n);

}  // namespace horde
