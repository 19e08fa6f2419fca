// PoolManager: every mob of the scene, made once when the scene starts, one ring pool per mob
// type. A hand-out takes the object that has waited longest and puts it straight back at the
// tail, whatever its state, so a pool of N hands out 1, 2, ..., N, 1, 2, ...
#pragma once

#include <deque>
#include <type_traits>
#include <vector>

#include "engine/data/Fields.h"
#include "game/Core/LevelPlatformHolder.h"
#include "game/Core/Singleton.h"
#include "game/Track/PoolObject.h"

class PoolManager : public Singleton<PoolManager> {
public:
    struct Pool {
        std::deque<engine::Ref<PoolObject>> pooledObjects;  // hand-out order; made by CreatePools
        LevelPlatformHolder::Step::MobType mobType = LevelPlatformHolder::Step::MobType::Treant;
        engine::Prefab objectTemplate;  // what the pool makes
        int poolSize = 0;               // how many it makes
        void Fields(engine::FieldVisitor& v);
    };

    std::vector<Pool> pools;  // scene data

    void Fields(engine::FieldVisitor& v) override;

    // -- scene start
    void Start() override;
    void CreatePools();

    // -- hand-out
    // From the first pool serving `mobType`; null when there is none or it is empty.
    PoolObject* GetMob(LevelPlatformHolder::Step::MobType mobType);
    // From the first pool whose template's exact class is T (a template of a subclass of T
    // does not match); null when there is none, or when that pool has no objects.
    template <class T>
    T* GetObject() {
        static_assert(std::is_base_of_v<PoolObject, T>);
        const char* name = engine::TypeName<T>::value;  // set when T is registered
        if (!name) return nullptr;
        for (Pool& pool : pools)
            if (TemplateHasComponent(pool, name)) return static_cast<T*>(HandOut(pool));
        return nullptr;
    }

private:
    PoolObject* HandOut(Pool& pool);
    // Whether the pool's template lists, on its root, a component registered as `typeName`.
    static bool TemplateHasComponent(const Pool& pool, const char* typeName);
};
