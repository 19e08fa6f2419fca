// Platform: one track segment. A pooled middle segment waits inactive until the spawner lays
// it; if it carries a step it arms a mob spawn, and when the run crosses its trigger volume
// (tagged "MobTrigger", on this same object) it sets out that step's mobs and asks the spawner
// for the next segment. Start and end segments are Platforms too but are never laid by OnSpawn.
#pragma once

#include <functional>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/Core/LevelPlatformHolder.h"

class Platform : public engine::Behaviour {
public:
    using StepMobs = LevelPlatformHolder::Step::StepMobs;
    using OnMobSpawnTriggered = std::function<void()>;

    engine::Ref<engine::Collider> nextPlatformTrigger;  // the segment's "MobTrigger" volume
    OnMobSpawnTriggered spawnMobs;                      // the pending mob spawn, or none
    const std::vector<StepMobs>* lsMobs = nullptr;      // the groups to create (read only)

    void Fields(engine::FieldVisitor& v) override;

    // -- pool life
    // Once, from the spawner's pool: an own empty list, then waiting inactive.
    void OnCreated();
    void OnDisable() override;
    // Laid by the spawner: active, trigger armed, and the step's mobs pending if given.
    void OnSpawn(const std::vector<StepMobs>* mobsBeCreated);

    // -- the run crosses the trigger
    void OnTriggered();
    // Sets out the pending mobs: each group in its places (rows of five, 2 units apart, back
    // from the segment's z; or across the whole lane), or as a wave chasing the hero.
    void CreateMobs();
    // Where mob `j` of `entry` goes, on a segment whose trigger lies at `tz`, with the hero at
    // `hero`.
    static glm::vec3 PlaceOf(const StepMobs& entry, int j, float tz, const glm::vec3& hero);

private:
    void DisableHandler();

    std::vector<StepMobs> _ownMobs;  // the empty list the segment holds when it carries no step
};
