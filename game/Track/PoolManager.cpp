/*
 * Instantiates each pool's objects at scene start and then lends them out in rotation. CreatePools
 * fills the deques and reports how many colliders on the Enemy layer the pooled objects hold.
 * GetMob picks a pool by mob type, GetObject by template component, and both end in HandOut, which
 * moves the front object to the back and spawns it. Nothing is handed back, so callers must expect
 * a pool to reuse an object still in play.
 */
#include "game/Track/PoolManager.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TemplateData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/Track/EnemyCapacity.h"

STORMLANE_COMPONENT(PoolManager)

void PoolManager::Pool::Fields(engine::FieldVisitor& v) {
    v.Field("mobType", mobType);
    v.Field("objectTemplate", objectTemplate);
    v.Field("poolSize", poolSize);
}

void PoolManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("pools", pools);
}

void PoolManager::Start() {
    CreatePools();
}

void PoolManager::CreatePools() {
    const int enemyLayer = engine::LayerMask::NameToLayer("Enemy");
    std::size_t enemyColliders = 0;
    std::vector<engine::Collider*> colliders;
    for (Pool& pool : pools) {
        pool.pooledObjects.clear();
        for (int i = 0; i < pool.poolSize; ++i) {
            engine::GameObject* go = engine::Instantiate(pool.objectTemplate, transform());
            PoolObject* po = go ? go->GetComponent<PoolObject>() : nullptr;
            if (!po) continue;  // a template without a pooled component serves nothing
            pool.pooledObjects.emplace_back(po);
            po->OnCreated();
            colliders.clear();
            // Runs after OnCreated, so the count sees the colliders and layers as that call left
            // them.
            go->GetComponentsInChildren<engine::Collider>(colliders, true);
            for (const engine::Collider* c : colliders)
                enemyColliders += c->gameObject()->layer() == enemyLayer;
        }
    }
    EnemyCapacity::Set(enemyColliders);
}

PoolObject* PoolManager::GetMob(LevelPlatformHolder::Step::MobType mobType) {
    for (Pool& pool : pools)
        if (pool.mobType == mobType) return HandOut(pool);
    // The search stops at the first match, so a later pool with the same type is not tried even
    // when the first is empty.
    return nullptr;
}

PoolObject* PoolManager::HandOut(Pool& pool) {
    if (pool.pooledObjects.empty()) return nullptr;
    // The front goes to the back, rotated in place (no allocation, unlike a pop and a push).
    engine::Ref<PoolObject> obj = pool.pooledObjects.front();
    std::rotate(pool.pooledObjects.begin(), pool.pooledObjects.begin() + 1,
                pool.pooledObjects.end());
    // The rotation has already moved the dead entry to the back. With [dead, B, C] this call
    // returns null and the next one gets B.
    if (!obj) return nullptr;  // destroyed from outside: nothing to hand out
    obj->OnSpawn();
    return obj.Get();
}

// Reads the template, not the pooled objects, so a pool that made nothing can still match.
bool PoolManager::TemplateHasComponent(const Pool& pool, const char* typeName) {
    if (!pool.objectTemplate) return false;
    for (const auto& c : pool.objectTemplate.data->root().components)
        if (c.entry && c.entry->name == typeName) return true;
    return false;
}
