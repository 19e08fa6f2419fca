// PlayerAttackPoolManager: every object combat shows, made once when the scene starts and
// handed out again and again: the attack objects and hit effects of each style, the meteor,
// 20 experience orbs and 20 death effects. A copy is free while it is inactive in the scene
// and in use while it is active; it returns to its pool by deactivating itself. A request
// hands out the earliest-created free copy, or null when all are in use; it changes nothing
// (a caller that does not activate what it got leaves it free). The pools never grow.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "game/Combat/AttackStyles.h"
#include "game/Core/Singleton.h"

// One entry of the pool definition: `poolSize` copies of each template present.
struct AttackTypesAndTemplates {
    AttackStyles attackStyle = AttackStyles::Fireball;  // the style the copies are filed under
    engine::Prefab attackTemplate;             // the attack object (or meteor); may be unset
    engine::Prefab afterEffectParticleObject;  // its hit effect; may be unset
    int poolSize = 0;
    void Fields(engine::FieldVisitor& v);
};

class PlayerAttackPoolManager : public Singleton<PlayerAttackPoolManager> {
public:
    static constexpr int kLootAndDeathPoolSize = 20;

    using StyledObject = std::pair<AttackStyles, engine::Ref<engine::GameObject>>;

    void Fields(engine::FieldVisitor& v) override;

    // -- creation: registers the singleton, then builds every pool
    void Awake() override;

    // -- hand-out (null when every copy is in use)
    engine::GameObject* GetPooledAttackObject(AttackStyles attackStyle) const;
    engine::GameObject* GetPooledParticleObject(AttackStyles attackStyle) const;
    engine::GameObject* GetPooledDeathParticle() const;
    engine::GameObject* GetPooledLootObject() const;

    // -- read-only views, for the state snapshot and tests
    const std::vector<StyledObject>& attackObjects() const { return lsAttackObjects; }
    const std::vector<StyledObject>& hitEffects() const { return lsAfterEffectParticleObjects; }
    const std::vector<engine::Ref<engine::GameObject>>& lootPool() const { return lsLootPool; }

private:
    engine::GameObject* MakeInactiveCopy(const engine::Prefab& prefab, bool templateRotation);
    static engine::GameObject* FirstFree(const std::vector<StyledObject>& list, AttackStyles style);
    static engine::GameObject* FirstFree(const std::vector<engine::Ref<engine::GameObject>>& list);

    engine::Prefab deathParticleTemplate;                      // scene data
    engine::Prefab LootTemplate;                               // scene data
    std::vector<AttackTypesAndTemplates> lsPools;              // scene data
    std::vector<StyledObject> lsAfterEffectParticleObjects;    // creation order
    std::vector<StyledObject> lsAttackObjects;                 // creation order
    std::vector<engine::Ref<engine::GameObject>> lsLootPool;   // the orbs
    std::vector<engine::Ref<engine::GameObject>> lsDeathPool;  // the death effects
};
