/*
 * Takes a pooled track segment through waiting inactive, being laid and being crossed. OnSpawn
 * points lsMobs at the caller's list without copying it and stores a callback. OnTriggered runs
 * that callback, which places the mobs through CreateMobs, and then asks the spawner for another
 * segment. The list must therefore outlive the wait for the crossing.
 */
#include "game/Track/Platform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Track/PlatformSpawner.h"
#include "game/Track/PoolManager.h"

STORMLANE_COMPONENT(Platform)

void Platform::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("nextPlatformTrigger", nextPlatformTrigger);
}

void Platform::OnCreated() {
    _ownMobs.clear();
    lsMobs = &_ownMobs;
    DisableHandler();
}

void Platform::OnDisable() {
    DisableHandler();
}

void Platform::DisableHandler() {
    spawnMobs = nullptr;
    // OnDisable also comes through here, so an object that is already off is not switched off
    // again.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void Platform::OnSpawn(const std::vector<StepMobs>* mobsBeCreated) {
    gameObject()->SetActive(true);
    // Forget the previous step: nothing stays pending; the definition's lists are untouched.
    lsMobs = &_ownMobs;
    spawnMobs = nullptr;
    if (nextPlatformTrigger) nextPlatformTrigger->SetEnabled(true);
    if (mobsBeCreated) {
        lsMobs = mobsBeCreated;
        spawnMobs = [this] { CreateMobs(); };
    }
}

void Platform::OnTriggered() {
    // Each laying of the segment reports at most once.
    if (nextPlatformTrigger) nextPlatformTrigger->SetEnabled(false);
    if (spawnMobs) {
        // Run from a local because CreateMobs clears spawnMobs, which would otherwise destroy the
        // callable while it is executing.
        OnMobSpawnTriggered spawn = std::move(spawnMobs);  // CreateMobs drops the pending spawn
        spawnMobs = nullptr;
        spawn();
    }
    if (PlatformSpawner::I) PlatformSpawner::I->CreateNextPlatform(false);
}

void Platform::CreateMobs() {
    if (!lsMobs || lsMobs->empty()) return;
    const float tz = nextPlatformTrigger ? nextPlatformTrigger->transform()->position().z
                                         : transform()->position().z;
    PoolManager* pools = PoolManager::I;
    for (const StepMobs& entry : *lsMobs) {
        // Every entry fills the same places: rows of five going back from tz.
        for (int j = 0; j < entry.count; ++j) {
            PoolObject* mob = pools ? pools->GetMob(entry.mobType) : nullptr;
            if (!mob) continue;
            // For j = 7, 12.25 mod 5 is 2.25, so x = -1.25, and the integer division 7 / 5 puts
            // the mob one row back, at tz - 2.
            const float x = std::fmod(float(j) * 1.75f, 5.0f) - 3.5f;
            const float z = tz - 2.0f * float(j / 5);
            mob->transform()->SetPosition(glm::vec3(x, 0.0f, z));
        }
    }
    spawnMobs = nullptr;
}
