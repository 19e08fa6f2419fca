/*
 * Turns the hero's first touch into one flight that ends in the subclass's DoAction.
 */
#include "game/Abilities/CollectibleBase.h"

#include "engine/physics/Collider.h"
#include "game/Abilities/FlightToPlayer.h"

void CollectibleBase::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || isPickedUp) return;
    // Set before the flight starts, so later contacts cannot start a second one.
    isPickedUp = true;
    StartCoroutine(GoToPlayer(other.transform()));
}

engine::Coroutine CollectibleBase::GoToPlayer(engine::Ref<engine::Transform> playerTransform) {
    return Flight::ToPlayer(this, playerTransform, [](engine::Behaviour& owner) {
        static_cast<CollectibleBase&>(owner).DoAction();
    });
}
