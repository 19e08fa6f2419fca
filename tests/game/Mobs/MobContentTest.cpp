// The shipped mob content: the mob pools cover every level, so no hand-out ever takes a mob
// still in play; and in every mob template the body collider is the only collider on the
// "Enemy" layer (the launchers' range lists and the blasts count on it).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/Mobs/PlayerDetector.h"
#include "tests/game/Mobs/MobFixture.h"

namespace {

TEST(MobContent, EachTypesPoolHoldsEveryMobOfThatTypeAnyShippedLevelSetsOut) {
    ASSERT_TRUE(MobFixture::kAssetsSet);
    const nlohmann::json scene = engine::Assets::ReadJson("scenes/Level1.json");
    std::map<std::string, int> poolSize;
    std::vector<std::string> levels;
    for (const auto& o : scene["objects"]) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c["type"] == "PoolManager")
                for (const auto& p : c["pools"]) poolSize[p["mobType"]] = p["poolSize"];
            if (c["type"] == "LevelHandler")
                for (const auto& path : c["levels"]) levels.push_back(path);
        }
    }
    ASSERT_EQ(levels.size(), 6u);
    for (const std::string& path : levels) {
        std::map<std::string, int> total;
        const nlohmann::json def = engine::Assets::ReadJson(path + ".json");
        for (const auto& step : def["steps"])
            for (const auto& m : step["lsMobs"]) total[m["mobType"]] += int(m["count"]);
        for (const auto& [type, count] : total)
            EXPECT_GE(poolSize[type], count) << path << " sets out " << count << " " << type;
    }
}

TEST(MobContent, OnlyTheBodyColliderOfAMobIsOnTheEnemyLayer) {
    MobFixture f;
    const int enemy = engine::LayerMask::NameToLayer("Enemy");
    for (const char* type : {"Treant", "OneEyed", "Spider", "Hand", "Orc", "WereRat"}) {
        engine::GameObject* go = engine::Instantiate(
            engine::Assets::LoadTemplate(std::string("templates/mobs/") + type));
        std::vector<engine::Collider*> colliders;
        go->GetComponentsInChildren(colliders, true);
        int onEnemy = 0;
        for (engine::Collider* c : colliders) {
            if (c->gameObject()->layer() != enemy) continue;
            ++onEnemy;
            EXPECT_FALSE(c->isTrigger()) << type;
            EXPECT_EQ(c->gameObject(), go) << type;
            EXPECT_NE(go->GetComponent<Mob>(), nullptr) << type;
        }
        EXPECT_EQ(onEnemy, 1) << type;
        EXPECT_NE(go->GetComponentInChildren<PlayerDetector>(true), nullptr) << type;
    }
}

}  // namespace
