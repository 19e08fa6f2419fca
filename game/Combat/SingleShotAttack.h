// SingleShotAttack: launches a single shot, aimed from the launcher at the target lifted to
// the shot's own height, so it climbs a little over the way.
#pragma once

#include "game/Combat/PlayerAttack.h"

class SingleShotAttack : public PlayerAttack {
public:
    void DoAction(engine::Transform* enemy) override;
};
