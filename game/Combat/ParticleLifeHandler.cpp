/*
 * Schedules the object's own deactivation on each enable and withdraws it on each disable, so an
 * effect switched off early carries no pending call into its next use.
 */
#include "game/Combat/ParticleLifeHandler.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(ParticleLifeHandler)

void ParticleLifeHandler::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.FieldAtLeast("lifeTime", lifeTime, 0.0f);
}

void ParticleLifeHandler::OnEnable() {
    Invoke(&ParticleLifeHandler::TurnOff, lifeTime);
}

void ParticleLifeHandler::OnDisable() {
    CancelInvoke(&ParticleLifeHandler::TurnOff);
}

void ParticleLifeHandler::TurnOff() {
    gameObject()->SetActive(false);
}
