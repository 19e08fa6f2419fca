// ParticleLifeHandler: makes a pooled effect free again. Each time its object is enabled it
// schedules TurnOff `lifeTime` seconds of game time later, which deactivates the object and so
// returns it to its pool.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/InvokeScheduler.h"

class ParticleLifeHandler : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

    void OnEnable() override;
    // A schedule left from an earlier life (or from the copy's creation) must not cut the
    // next life short.
    void OnDisable() override;

    void TurnOff();

private:
    float lifeTime = 2.0f;                            // seconds from enabling to switching off
    engine::InvokeReservation _switchOffReservation;  // its one switch-off, in the scheduler
};
