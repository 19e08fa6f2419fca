// The hero's abilities built from data as the level scene has them: the ability system with
// its HUD row of eight slot icons, six active abilities (five with their launchers, plus the
// launcher-less tornado), the five passive ones with their skills and the fireball's
// evolution, on a hero in a running run. Launchers start inactive, as in the game.
#pragma once

#include <string>

#include "engine/data/Instantiate.h"
#include "game/Abilities/AbilityIcon.h"
#include "game/Abilities/AbilitySystem.h"
#include "tests/game/Player/HeroFixture.h"

// Builds the whole set as one JSON object. passiveCount limits only the names put in the list of
// unselected passives; all five passive objects are still created as children. With passiveCount 0
// the system is given no passive candidates, yet Ability("Armor") still finds its object.
inline nlohmann::json AbilitiesTemplate(int passiveCount = 5) {
    using nlohmann::json;
    // Each launcher object has the same name, so LauncherOf can reach it as "<ability>/Launcher"
    // whatever its attack type.
    auto launcher = [](const char* type, const char* style, double cooldown) {
        return json{
            {"name", "Launcher"},
            {"active", false},
            {"components", {{{"type", type}, {"attackStyle", style}, {"cooldown", cooldown}}}}};
    };
    // The parameter field is the ability's property that holds its launcher. Its value joins child
    // name and component type, as in "Launcher#FireballAttack", so it has to agree with the child
    // that launcher() builds.
    auto active = [&](const char* name, const char* type, const char* field,
                      const char* launcherType, const char* style, double cooldown) {
        json a = {
            {"name", name},
            {"components", {{{"type", type}, {"abilityName", name}, {"isAnActiveAbility", true}}}}};
        // A null field leaves out both the reference and the child. The tornado passes null for
        // launcherType and style too, and neither may reach std::string or the JSON.
        if (field) {
            a["components"][0][field] = std::string("Launcher#") + launcherType;
            a["children"] = {launcher(launcherType, style, cooldown)};
        }
        return a;
    };
    auto passive = [](const char* name, const char* type) {
        return json{{"name", name}, {"components", {{{"type", type}, {"abilityName", name}}}}};
    };
    // The skill's object starts inactive below its ability, with a cooldown of 4 seconds. Tests
    // work from that number: two cooldown reductions of 5% give 4 * 0.95 * 0.95 = 3.61.
    auto skill = [](const char* name, const char* ability, const char* field,
                    const char* behaviour) {
        return json{{"name", name},
                    {"components",
                     {{{"type", ability},
                       {"abilityName", name},
                       {field, std::string("Skill#") + behaviour}}}},
                    {"children",
                     {{{"name", "Skill"},
                       {"active", false},
                       {"components", {{{"type", behaviour}, {"cooldown", 4.0}}}}}}}};
    };
    // A slot starts with Locked showing and Filled hidden, and the tests read those two flags to
    // tell whether it is taken. The names Slot0 to Slot7 are the ones AbilityFixture::Slot looks
    // up.
    json slots = json::array();
    for (int i = 0; i < 8; ++i)
        slots.push_back({{"name", "Slot" + std::to_string(i)},
                         {"components",
                          {{{"type", "AbilityIcon"},
                            {"lockIcon", "Locked"},
                            {"backgroundObject", "Filled"},
                            {"icon", "Filled/Icon#Image"},
                            {"cooldownImage", "Filled/Cooldown#Image"}}}},
                         {"children",
                          {{{"name", "Locked"}},
                           {{"name", "Filled"},
                            {"active", false},
                            {"children",
                             {{{"name", "Icon"}, {"components", {{{"type", "Image"}}}}},
                              {{"name", "Cooldown"}, {"components", {{{"type", "Image"}}}}}}}}}}});
    // These paths start at the ability, go up to the set and down into a sibling, so renaming an
    // ability or its launcher means changing them here too. Only the fireball and single shot
    // launchers and the regeneration skill are listed.
    json cooldown = passive("CooldownReduction", "CooldownReductionAbility");
    cooldown["components"][0]["lsActiveAttacks"] = {"../FireBall/Launcher#FireballAttack",
                                                    "../SingleShot/Launcher#SingleShotAttack"};
    cooldown["components"][0]["lsPassiveSkills"] = {"../HPRegen/Skill#HPRegenBehavior"};
    // Here the two launchers are listed under lsActiveSkills, while the cooldown ability above
    // uses lsActiveAttacks for the same pair.
    json projectiles = passive("ProjectileCount", "ProjectileCountAbility");
    projectiles["components"][0]["lsActiveSkills"] = {"../FireBall/Launcher#FireballAttack",
                                                      "../SingleShot/Launcher#SingleShotAttack"};
    // The order matters, since passiveCount takes names from the front: 2 gives Armor and
    // CooldownReduction.
    json passives = {
        passive("Armor", "ArmorAbility"), cooldown, projectiles,
        skill("EnergyShield", "EnergyShieldAbility", "energyShield", "EnergyShieldBehavior"),
        skill("HPRegen", "HPRegenAbility", "hpRegen", "HPRegenBehavior")};
    // Nova's launcher needs a radius that the shared helper has no parameter for, so it is added
    // afterwards to the first component of its only child.
    json nova = active("Nova", "NovaAbility", "novaAttack", "NovaAttack", "Nova", 3.0);
    nova["children"][0]["components"][0]["radiusAreaAttack"] = 5.0;
    json actives = {
        active("FireBall", "FireBallAbility", "fireballAttack", "FireballAttack", "Fireball", 3.0),
        active("SingleShot", "SingleShotAbility", "singleShotAttack", "SingleShotAttack",
               "SingleShot", 2.0),
        active("ChainLightning", "ChainLightningAbility", "chainLightningAttack",
               "ChainLightningAttack", "ChainLightning", 4.0),
        active("GravityBall", "GravityBallAbility", "gravityBallAttack", "GravityBallAttack",
               "GravityBall", 5.0),
        nova,
        active("Tornado", "TornadoAbility", nullptr, nullptr, nullptr, 0.0)};
    // The system gets its candidates as names of its own children, so the names are read back from
    // the objects and cannot drift from them.
    json unselectedActive = json::array(), unselectedPassive = json::array();
    for (const json& a : actives) unselectedActive.push_back(a["name"].get<std::string>());
    // The second condition caps the count, so a passiveCount above five lists the five there are.
    for (int i = 0; i < passiveCount && i < int(passives.size()); ++i)
        unselectedPassive.push_back(passives[size_t(i)]["name"].get<std::string>());
    json children = json::array();
    for (const json& a : actives) children.push_back(a);
    for (const json& p : passives) children.push_back(p);
    // The fireball evolves with the cooldown reduction beside it.
    children.push_back({{"name", "Inferno"},
                        {"components",
                         {{{"type", "EvolutionAbility"},
                           {"abilityName", "INFERNO"},
                           {"icon", "textures/abilities/inferno"},
                           {"summary", "More fireballs"},
                           {"weapon", "../FireBall"},
                           {"partner", "../CooldownReduction"},
                           {"changes",
                            {{{"stat", "Projectiles"}, {"op", "Add"}, {"by", 2}},
                             {{"stat", "Damage"}, {"op", "Times"}, {"by", 1.5}}}}}}}});
    // The system's AbilityIconsParent below refers to this object by its name.
    children.push_back({{"name", "Icons"}, {"children", slots}});
    // Inferno is named in lsEvolutions alone and in neither unselected list, which keeps it apart
    // from the ordinary candidates.
    return {{"name", "AbilitySet"},
            {"components",
             {{{"type", "AbilitySystem"},
               {"lsUnselectedActiveAbilities", unselectedActive},
               {"lsUnselectedPassiveAbilities", unselectedPassive},
               {"lsEvolutions", {"Inferno"}},
               {"AbilityIconsParent", "Icons"}}}},
            {"children", children}};
}

struct AbilityFixture : HeroFixture {
    AbilitySystem* system = nullptr;
    engine::GameObject* set = nullptr;

    explicit AbilityFixture(int passiveCount = 5) {
        // The HeroFixture base is constructed before this body runs, so the hero's scene exists
        // when the set is instantiated.
        set = engine::Instantiate(
            gametest::TemplateFromJson(AbilitiesTemplate(passiveCount), "templates/TestAbilities"));
        system = set->GetComponent<AbilitySystem>();
        Frame();  // the abilities' set-up fills their step tables
        StartRun();
    }

    // Looks among the set's children by path and gives null when there is no such object. T
    // defaults to the base class, which is enough for levels, texts and OnUpgraded.
    template <class T = AbilityBase>
    T* Ability(const std::string& name) const {
        engine::Transform* t = set->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // Finds a launcher that is still inactive as well, so a test can read its fields before the
    // unlock. Gives null for the tornado, which has no launcher child.
    template <class T>
    T* LauncherOf(const std::string& name) const {
        engine::Transform* t = set->transform()->Find(name + "/Launcher");
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // There is no null check on the way, so i must be 0 to 7.
    AbilityIcon* Slot(int i) const {
        return set->transform()
            ->Find("Icons/Slot" + std::to_string(i))
            ->gameObject()
            ->GetComponent<AbilityIcon>();
    }
    // Runs `steps` upgrade steps of the ability, as card choices would.
    void Take(const std::string& name, int steps = 1) {
        // Calls the ability directly without a draw, so a test can take one that
        // GetAbilitiesToUpgrade would not offer. The name must exist, because the result is not
        // checked; 0 steps does nothing.
        for (int i = 0; i < steps; ++i) Ability(name)->OnUpgraded();
    }
};
