// Combat beside the mob fixture: attack pools built from the game's own combat templates (small
// pool sizes), experience with caps of 2 and 10, and helpers to set out more mobs, launch
// pooled attack objects and build launchers from inline templates. Mobs set out here stand
// far from the hero, so nothing wakes.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "game/Abilities/ExperienceSystem.h"
#include "game/Combat/Attack.h"
#include "game/Combat/PlayerAttack.h"
#include "game/Combat/PlayerAttackPoolManager.h"
#include "tests/game/Mobs/MobFixture.h"

inline nlohmann::json PoolEntry(const std::string& style, const std::string& attack,
                                const std::string& effect, int size) {
    return {
        {"attackStyle", style},
        {"attackTemplate",
         attack.empty() ? nlohmann::json(nullptr) : nlohmann::json("templates/combat/" + attack)},
        {"afterEffectParticleObject",
         effect.empty() ? nlohmann::json(nullptr) : nlohmann::json("templates/combat/" + effect)},
        {"poolSize", size}};
}

struct CombatFixture : MobFixture {
    static constexpr glm::vec3 kArena{40, 0, 40};  // far from the hero at the origin

    PlayerAttackPoolManager* pools = nullptr;
    ExperienceSystem* xp = nullptr;

    CombatFixture() {
        using namespace gametest;
        nlohmann::json j = {
            {"name", "PlayerAttackPoolManager"},
            {"position", {0, -50, 0}},
            {"components",
             {{{"type", "PlayerAttackPoolManager"},
               {"deathParticleTemplate", "templates/combat/DeathEffect"},
               {"LootTemplate", "templates/combat/Orb"},
               {"lsPools",
                {PoolEntry("Fireball", "Fireball", "FireballHit", 3),
                 PoolEntry("SingleShot", "SingleShot", "SingleShotHit", 2),
                 PoolEntry("ChainLightning", "ChainLightning", "ChainLightningHit", 2),
                 PoolEntry("GravityBall", "GravityBall", "GravityBallHit", 1),
                 PoolEntry("LightningStrike", "LightningStrike", "", 2)}}}}}};
        pools = engine::Instantiate(TemplateFromJson(j, "templates/TestPools"))
                    ->GetComponent<PlayerAttackPoolManager>();
        nlohmann::json x = {
            {"name", "XP"},
            {"components", {{{"type", "ExperienceSystem"}, {"lsXPCapsPerLevel", {2, 10}}}}}};
        xp = engine::Instantiate(TemplateFromJson(x, "templates/TestXP"))
                 ->GetComponent<ExperienceSystem>();
        Place(mob, kArena);
    }

    // Another mob of the fixture's kind at `at`.
    Mob* MobAt(glm::vec3 at) {
        Mob* m = MakeMob(MobTemplateJson());
        Place(m, at);
        return m;
    }
    static float Lost(const Mob* m) { return m->healthMax - m->hp(); }

    // A pooled attack object of `style` at `at`, facing `towards`, with the multiplier m; the
    // caller may change its values, then calls Fire.
    template <class T>
    T* Take(AttackStyles style, glm::vec3 at, glm::vec3 towards, float m = 1.0f) {
        engine::GameObject* go = pools->GetPooledAttackObject(style);
        if (!go) return nullptr;
        go->transform()->SetPosition(at);
        if (towards != at)
            go->transform()->SetRotation(engine::Transform::LookRotation(towards - at));
        T* attack = go->GetComponent<T>();
        attack->damageBonusMultipliar = m;
        return attack;
    }
    static void Fire(Attack* attack) { attack->gameObject()->SetActive(true); }

    // A launcher made from an inline template (its root starts inactive) under `parent`.
    template <class T>
    T* MakeLauncher(const nlohmann::json& component, glm::vec3 at, float rangeRadius = 9.0f,
                    const nlohmann::json& children = nlohmann::json::array()) {
        nlohmann::json j = {
            {"name", "Launcher"},
            {"active", false},
            {"components",
             {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", rangeRadius}},
              component}},
            {"children", children}};
        engine::GameObject* go =
            engine::Instantiate(gametest::TemplateFromJson(j, "templates/TestLauncher"));
        go->transform()->SetPosition(at);
        return go->GetComponent<T>();
    }
};
