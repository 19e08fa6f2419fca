/*
 * Keeps the gate in static values that outlast a scene, so Reset must come before the new level's
 * goal is set.
 */
#include "game/Track/BossGate.h"

#include <limits>

#include "game/Mobs/BossMob.h"

void BossGate::Reset() {
    _shut = false;
    _goalZ = 0.0f;
}

bool BossGate::Open() {
    if (!_shut) return true;
    const BossMob* boss = BossMob::Current();
    return !boss || boss->isDead();
}

float BossGate::RigLimitZ() {
    if (Open()) return std::numeric_limits<float>::infinity();
    // A goal at z 100 halts the rig at 90, with its target at 96.
    return _goalZ - kHaltBeforeGoal - kTargetAhead;
}
