/*
 * Passes the hero's entry into the trigger on to the movement component looked up at creation,
 * which starts the chase; other colliders and a dead owner are filtered out first.
 */
#include "game/Mobs/PlayerDetector.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/Mobs/Mob.h"
#include "game/Mobs/MobMovement.h"

STORMLANE_COMPONENT(PlayerDetector)

void PlayerDetector::Awake() {
    mm = GetComponentInParent<MobMovement>();
}

void PlayerDetector::OnTriggerEnter(engine::Collider& other) {
    if (!mm || !other.gameObject()->CompareTag("Player")) return;
    if (Mob* mob = mm->owner(); mob && mob->isDead()) return;
    mm->ChasePlayer(other.transform());
}
