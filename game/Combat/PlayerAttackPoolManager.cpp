/*
 * Builds four lists of inactive copies in Awake from the templates that Fields reads, then serves
 * requests by searching them from the front. The public getters only choose a list; the two
 * FirstFree overloads do the search. The active state of a copy is the sole record of whether it
 * is taken, so there is no separate bookkeeping to keep in step.
 */
#include "game/Combat/PlayerAttackPoolManager.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"

STORMLANE_COMPONENT(PlayerAttackPoolManager)

void AttackTypesAndTemplates::Fields(engine::FieldVisitor& v) {
    v.Field("attackStyle", attackStyle);
    v.Field("attackTemplate", attackTemplate);
    v.Field("afterEffectParticleObject", afterEffectParticleObject);
    v.Field("poolSize", poolSize);
}

void PlayerAttackPoolManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("deathParticleTemplate", deathParticleTemplate);
    v.Field("LootTemplate", LootTemplate);
    v.Field("lsPools", lsPools);
}

void PlayerAttackPoolManager::Awake() {
    Singleton::Awake();
    // Entries may share a style: sizes 5 and 3 under one style give 8 copies, searched in entry
    // order. A size of 0 or less builds none.
    for (const AttackTypesAndTemplates& e : lsPools) {
        for (int i = 0; i < e.poolSize; ++i) {
            // An unset template yields null and is left out, so an entry can have attack objects
            // without hit effects, or the reverse.
            if (engine::GameObject* copy = MakeInactiveCopy(e.attackTemplate, true))
                lsAttackObjects.emplace_back(e.attackStyle, copy);
            if (engine::GameObject* copy = MakeInactiveCopy(e.afterEffectParticleObject, true))
                lsAfterEffectParticleObjects.emplace_back(e.attackStyle, copy);
        }
    }
    for (int i = 0; i < kLootAndDeathPoolSize; ++i) {
        if (engine::GameObject* orb = MakeInactiveCopy(LootTemplate, false))
            lsLootPool.emplace_back(orb);
        if (engine::GameObject* effect = MakeInactiveCopy(deathParticleTemplate, false))
            lsDeathPool.emplace_back(effect);
    }
}

// Copies are made at the manager's position and parented to it. Without templateRotation they
// start from the identity quaternion, written w first.
engine::GameObject* PlayerAttackPoolManager::MakeInactiveCopy(const engine::Prefab& prefab,
                                                              bool templateRotation) {
    if (!prefab) return nullptr;
    engine::Transform* self = transform();
    engine::GameObject* copy =
        templateRotation
            ? engine::Instantiate(prefab, self->position(), self)
            : engine::Instantiate(prefab, self->position(), glm::quat(1, 0, 0, 0), self);
    // An active copy would count as in use and could not be handed out.
    if (copy) copy->SetActive(false);
    return copy;
}

engine::GameObject* PlayerAttackPoolManager::GetPooledAttackObject(AttackStyles attackStyle) const {
    return FirstFree(lsAttackObjects, attackStyle);
}

engine::GameObject* PlayerAttackPoolManager::GetPooledParticleObject(
    AttackStyles attackStyle) const {
    return FirstFree(lsAfterEffectParticleObjects, attackStyle);
}

engine::GameObject* PlayerAttackPoolManager::GetPooledDeathParticle() const {
    return FirstFree(lsDeathPool);
}

engine::GameObject* PlayerAttackPoolManager::GetPooledLootObject() const {
    return FirstFree(lsLootPool);
}

// Copies of all styles share the list, so the search steps over the others; a style that was never
// filed gives null, just like one that is fully in use.
engine::GameObject* PlayerAttackPoolManager::FirstFree(const std::vector<StyledObject>& list,
                                                       AttackStyles style) {
    for (const StyledObject& entry : list) {
        if (entry.first != style) continue;
        engine::GameObject* go = entry.second.Get();
        // Tests the state in the hierarchy, not the copy's own flag, so a copy under an inactive
        // parent also counts as free. Entries whose object no longer exists are skipped.
        if (go && !go->activeInHierarchy()) return go;
    }
    return nullptr;
}

engine::GameObject* PlayerAttackPoolManager::FirstFree(
    const std::vector<engine::Ref<engine::GameObject>>& list) {
    for (const engine::Ref<engine::GameObject>& ref : list) {
        engine::GameObject* go = ref.Get();
        if (go && !go->activeInHierarchy()) return go;
    }
    return nullptr;
}
