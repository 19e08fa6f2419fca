// ChainLightningBehavior: a chain-lightning bolt. It harms a mob it has not hit yet, then turns
// (level, not homing) toward the nearest mob within 10 units it has not hit and flies on with
// its life restarted, until it has hit `hitCountMax` mobs or finds none left; then it is gone.
// A mob it already hit lets it pass unharmed.
#pragma once

#include <vector>

#include "game/Combat/Attack.h"

class ChainLightningBehavior : public Attack {
public:
    static constexpr float kJumpRadius = 10.0f;

    int hitCountMax = 3;  // mobs the bolt hits in all; written by the launcher at every shot

    void Fields(engine::FieldVisitor& v) override;
    void ReserveForEnemies(std::size_t enemyColliders) override;  // the bolt's lists too
    void OnDisable() override;  // a pooled bolt starts every shot fresh
    void DoActionSingleTarget(engine::Collider& coll) override;

    // -- reading (tests)
    int hitCount() const { return _hitCountTemp; }

private:
    bool AlreadyHit(const engine::Collider* coll) const;
    // The nearest mob body within the jump radius that the bolt has not hit; null when none.
    engine::Collider* NextTarget();

    int _hitCountTemp = 0;                                // mobs hit so far
    std::vector<engine::Ref<engine::Collider>> lsMobHit;  // the colliders already hit
};
