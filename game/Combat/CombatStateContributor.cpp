// The combat fields of the `--state` snapshot: the hero's experience and every launcher under
// the hero, switched on or not, with its current values.
#include <nlohmann/json.hpp>

#include "engine/platform/StateSnapshot.h"
#include "game/Abilities/ExperienceSystem.h"
#include "game/Combat/LauncherUnlocks.h"
#include "game/Combat/PlayerAttack.h"

namespace {

using nlohmann::json;

// With no ExperienceSystem the key is still written, as null, so a reader of the snapshot must
// accept both shapes.
void WriteXP(json& state) {
    ExperienceSystem* xp = ExperienceSystem::I;
    state["xp"] =
        xp ? json{{"level", xp->GetCurrentLevel()}, {"xp", xp->CurrentXP()}} : json(nullptr);
}

void WriteLaunchers(json& state) {
    // The names are split once, on the first call, and kept. A launcher's attackStyle serves as
    // the index into them, so the enum's values must run from 0 in the order of the list.
    static const std::vector<std::string> styleNames =
        engine::SplitEnumNames(engine::EnumNames<AttackStyles>::list);
    std::vector<PlayerAttack*> launchers;
    LauncherUnlocks::FindLaunchers(launchers);
    // Starting from json::array() keeps the value an empty array when no launcher is found; a
    // default json would be written as null.
    json list = json::array();
    for (const PlayerAttack* l : launchers)
        list.push_back({{"style", styleNames[std::size_t(l->attackStyle)]},
                        {"enabled", l->isActiveAndEnabled()},
                        {"cooldown", l->cooldown},
                        {"countdown", l->countdown()},
                        {"projectileCount", l->projectileCount},
                        {"damageBonusMultipliar", l->damageBonusMultipliar},
                        {"inRange", l->lsEnemiesInRange.size()}});
    state["launchers"] = list;
}

}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteXP)
STORMLANE_STATE_CONTRIBUTOR(WriteLaunchers)
