// The mobs' fields of the `--state` snapshot, counted over the mob pools: how many are alive,
// dying and waiting in their pools, how many have been killed in this scene, the blows that
// reached the hero (melee strikes in reach and meteor landings on it) and the hand-outs that
// found a mob still in play; in all and per pool (mob type).
#include <nlohmann/json.hpp>

#include "engine/platform/StateSnapshot.h"
#include "game/Combat/MeteorAttack.h"
#include "game/Combat/PlayerAttackPoolManager.h"
#include "game/Mobs/Mob.h"
#include "game/Track/PoolManager.h"

namespace {

using nlohmann::json;

struct Counts {
    int alive = 0, dying = 0, inPool = 0, killed = 0, strikes = 0, handOutsInPlay = 0;

    void Add(const Mob& mob) {
        if (!mob.gameObject()->activeInHierarchy())
            ++inPool;
        else if (mob.isDead())
            ++dying;
        else
            ++alive;
        killed += mob.deaths();
        strikes += mob.strikesLanded();
        handOutsInPlay += mob.handOutsInPlay();
    }
    void Add(const Counts& o) {
        alive += o.alive;
        dying += o.dying;
        inPool += o.inPool;
        killed += o.killed;
        strikes += o.strikes;
        handOutsInPlay += o.handOutsInPlay;
    }
    json ToJson() const {
        return {{"alive", alive},   {"dying", dying},     {"inPool", inPool},
                {"killed", killed}, {"strikes", strikes}, {"handOutsInPlay", handOutsInPlay}};
    }
};

// By MobType value, in declaration order.
const std::vector<std::string> kMobTypeNames =
    engine::SplitEnumNames(engine::EnumNames<LevelPlatformHolder::Step::MobType>::list);

int MeteorHits() {
    PlayerAttackPoolManager* pools = PlayerAttackPoolManager::I;
    if (!pools) return 0;
    int hits = 0;
    for (const auto& [style, obj] : pools->attackObjects())
        if (style == AttackStyles::Meteor && obj)
            if (const MeteorAttack* m = obj->GetComponent<MeteorAttack>()) hits += m->hitsLanded();
    return hits;
}

void WriteMobs(json& state) {
    PoolManager* pools = PoolManager::I;
    if (!pools) {
        state["mobs"] = nullptr;
        return;
    }
    Counts all;
    json perKind = json::object();
    for (const PoolManager::Pool& pool : pools->pools) {
        Counts kind;
        for (const auto& obj : pool.pooledObjects)
            if (const Mob* mob = dynamic_cast<const Mob*>(obj.Get())) kind.Add(*mob);
        all.Add(kind);
        perKind[kMobTypeNames[std::size_t(pool.mobType)]] = kind.ToJson();
    }
    all.strikes += MeteorHits();
    json mobs = all.ToJson();
    mobs["perKind"] = perKind;
    state["mobs"] = mobs;
}

}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteMobs)
