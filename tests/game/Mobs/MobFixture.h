// A mob built from an inline template (an OrcMob unless told otherwise, health 100, damage
// 10, striking distance 1.5, a detection sphere of radius 5 and a damage label) beside the
// hero of HeroFixture, which stands still at the origin on the "Player" layer in a running run.
#pragma once

#include <string>

#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/LayerMask.h"
#include "game/Mobs/MeleeMob.h"
#include "game/Mobs/MobAnim.h"
#include "game/Mobs/MobMovement.h"
#include "tests/game/Player/HeroFixture.h"

inline nlohmann::json MobTemplateJson(const std::string& kind = "OrcMob", float cooldown = 1.0f) {
    return {
        {"name", "TestMob"},
        {"layer", "Enemy"},
        {"components",
         {{{"type", "Rigidbody"},
           {"useGravity", false},
           {"freezePosition", {false, true, false}},
           {"freezeRotation", {true, true, true}}},
          {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.4}, {"height", 1.8}},
          {{"type", "Animator"}, {"controller", "animators/mob"}},
          {{"type", kind},
           {"collider", ".#CapsuleCollider"},
           {"rb", ".#Rigidbody"},
           {"_mobAnim", ".#MobAnim"},
           {"mv", ".#MobMovement"},
           {"txtDamage", "Label#Text"},
           {"healthMax", 100},
           {"Damage", 10},
           {"xpValue", 3},
           {"Cooldown", cooldown}},
          {{"type", "MobMovement"},
           {"speed", 2},
           {"stopDistance", 1.5},
           {"rb", ".#Rigidbody"},
           {"mob", "."}},
          {{"type", "MobAnim"}, {"_anim", ".#Animator"}}}},
        {"children",
         {{{"name", "Detector"},
           {"components",
            {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 5}},
             {{"type", "PlayerDetector"}}}}},
          {{"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}};
}

struct MobFixture : HeroFixture {
    static inline const bool kAssetsSet = [] {
        engine::Assets::SetRoot(std::string(STORMLANE_SOURCE_DIR) + "/assets");
        return true;
    }();

    Mob* mob = nullptr;
    MobMovement* mv = nullptr;
    MobAnim* anim = nullptr;

    explicit MobFixture(const nlohmann::json& mobTemplate = MobTemplateJson()) {
        StartRun();
        hero->targetPosition = nullptr;  // the hero stands where it is
        // On its layer, as in the hero's template: the layer matrix lets detectors and orbs
        // see only that layer.
        hero->gameObject()->SetLayer(engine::LayerMask::NameToLayer("Player"));
        mob = MakeMob(mobTemplate);
    }

    Mob* MakeMob(const nlohmann::json& j) {
        engine::GameObject* go =
            engine::Instantiate(gametest::TemplateFromJson(j, "templates/TestMob"));
        Mob* m = go->GetComponent<Mob>();
        m->OnCreated();
        m->OnSpawn();
        Place(m, glm::vec3(0, 0, 20));  // far from the hero: not woken
        mv = m->movement();
        anim = go->GetComponent<MobAnim>();
        Frame();  // its start step runs before it is hit
        return m;
    }
    static void Place(Mob* m, glm::vec3 at) { m->rb->SetPosition(at); }
    // The hero at `at`, standing still.
    void PlaceHero(glm::vec3 at) {
        hero->rb->SetPosition(at);
        hero->rb->SetVelocity(glm::vec3(0.0f));
    }
};
