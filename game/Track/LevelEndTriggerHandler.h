// LevelEndTriggerHandler: on the end segment's trigger volume; the hero entering it ends the
// level in success, whatever the run flags say, unless a boss still bars the gate (BossGate):
// then the hero waiting on the line wins when the boss dies.
#pragma once

#include "engine/core/Behaviour.h"

class LevelEndTriggerHandler : public engine::Behaviour {
public:
    void OnEnable() override;  // tells the gate where the goal line lies
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool _heroWaiting = false;  // the hero is on the line while the gate is shut
};
