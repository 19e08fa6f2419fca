// Abilities: the candidate draw, the upgrade step (text k shown, action k run, the running
// count, the HUD slot rule), the active abilities' step tables on their launchers, and the
// passive abilities and timed skills.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/Abilities/Active/ChainLightningAbility.h"
#include "game/Abilities/Active/FireBallAbility.h"
#include "game/Abilities/Active/SingleShotAbility.h"
#include "game/Abilities/Active/TornadoAbility.h"
#include "game/Abilities/EnergyShieldBehavior.h"
#include "game/Abilities/HPRegenBehavior.h"
#include "game/Abilities/Passive/CooldownReductionAbility.h"
#include "game/Combat/ChainLightningAttack.h"
#include "game/Combat/FireballAttack.h"
#include "game/Combat/SingleShotAttack.h"
#include "tests/game/Abilities/AbilityFixture.h"

namespace {

std::set<std::string> Names(const std::vector<AbilityBase*>& list) {
    std::set<std::string> names;
    for (AbilityBase* a : list) names.insert(a->abilityName);
    return names;
}

const std::set<std::string> kPassives = {"Armor", "CooldownReduction", "ProjectileCount",
                                         "EnergyShield", "HPRegen"};

bool AnyPassive(const std::vector<AbilityBase*>& list) {
    return std::any_of(list.begin(), list.end(), [](AbilityBase* a) { return kPassives.count(a->abilityName); });
}

}  // namespace

TEST(AbilityDraw, TheFirstChoiceOffersOnlyActiveAbilities) {
    AbilityFixture f;
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(uint64_t(seed));
        const std::vector<AbilityBase*> drawn = f.system->GetAbilitiesToUpgrade();
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(Names(drawn).size(), 3u) << "a draw holds an ability twice";
        EXPECT_FALSE(AnyPassive(drawn));
    }
}

TEST(AbilityDraw, FourActivesTakenLeaveOnlyThoseAndThePassives) {
    AbilityFixture f;
    for (const char* name : {"FireBall", "SingleShot", "ChainLightning", "Nova"}) f.Take(name);
    std::set<std::string> seen;
    for (int seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(uint64_t(seed));
        for (AbilityBase* a : f.system->GetAbilitiesToUpgrade()) seen.insert(a->abilityName);
    }
    EXPECT_FALSE(seen.count("GravityBall"));
    EXPECT_FALSE(seen.count("Tornado"));
    EXPECT_TRUE(seen.count("Nova"));
    EXPECT_TRUE(seen.count("HPRegen"));
}

TEST(AbilityDraw, MaxedAbilitiesAreNeverDrawnAndFewCandidatesComeOnceEach) {
    AbilityFixture f(/*passiveCount=*/0);
    // Four actives taken and maxed but one: only that one is left.
    for (const char* name : {"FireBall", "SingleShot", "ChainLightning"}) f.Take(name, 8);
    f.Take("Nova", 6);
    EXPECT_EQ(Names(f.system->GetAbilitiesToUpgrade()), (std::set<std::string>{"Nova"}));
    f.Take("Nova", 1);
    EXPECT_EQ(f.system->GetAbilitiesToUpgrade().size(), 1u);
    f.Take("Nova", 1);
    EXPECT_TRUE(f.system->GetAbilitiesToUpgrade().empty());
}

TEST(AbilityStep, ACardShowsEntryKAndRunsActionK) {
    AbilityFixture f;
    auto* fire = f.Ability<FireBallAbility>("FireBall");
    auto* launcher = f.LauncherOf<FireballAttack>("FireBall");
    EXPECT_EQ(fire->GetDescription(), "UNLOCK!");
    const int counted = f.system->playerAbilityLevel;
    f.Take("FireBall");  // the unlock: launcher on, no field changed
    EXPECT_TRUE(launcher->gameObject()->activeSelf());
    EXPECT_EQ(launcher->projectileCount, 1);
    EXPECT_FLOAT_EQ(launcher->damageBonusMultipliar, 1.0f);
    EXPECT_EQ(fire->GetDescription(), "PROJECTILE:\r\n<color=green>+1</color>");
    f.Take("FireBall");
    EXPECT_EQ(launcher->projectileCount, 2);
    EXPECT_EQ(fire->level, 2);
    EXPECT_EQ(f.system->playerAbilityLevel, counted + 2);
    EXPECT_EQ(f.hapticPlays(), 2);
}

TEST(AbilityStep, DamageStepsAddOrCompoundAsEachAbilitySays) {
    AbilityFixture f;
    f.Take("FireBall", 7);        // entries 0 to 6: damage at 3 and 6, added
    f.Take("ChainLightning", 7);  // multiplied by 1.2 twice
    f.Take("SingleShot", 6);      // entries 2 and 5: multiplied by 1.1 twice
    EXPECT_FLOAT_EQ(f.LauncherOf<FireballAttack>("FireBall")->damageBonusMultipliar, 1.4f);
    EXPECT_NEAR(f.LauncherOf<ChainLightningAttack>("ChainLightning")->damageBonusMultipliar, 1.44f, 1e-5f);
    EXPECT_NEAR(f.LauncherOf<SingleShotAttack>("SingleShot")->damageBonusMultipliar, 1.21f, 1e-5f);
    EXPECT_FLOAT_EQ(f.LauncherOf<FireballAttack>("FireBall")->cooldown, 3.0f - 0.5f - 0.5f);
    EXPECT_EQ(f.LauncherOf<ChainLightningAttack>("ChainLightning")->hitCountMax, 2 + 2);  // 1 and 4
}

TEST(AbilityStep, TheHudSlotRule) {
    AbilityFixture f;
    f.Take("Nova");
    f.Take("Tornado");  // takes an active slot and changes nothing else
    f.Take("HPRegen");
    f.Take("Armor");
    EXPECT_EQ(f.system->SlotOf(f.Ability("Nova")), 0);
    EXPECT_EQ(f.system->SlotOf(f.Ability("Tornado")), 1);
    EXPECT_EQ(f.system->SlotOf(f.Ability("HPRegen")), 7);  // passives fill from the last slot
    EXPECT_EQ(f.system->SlotOf(f.Ability("Armor")), 6);
    EXPECT_FALSE(f.Slot(0)->lockIcon->activeSelf());
    EXPECT_TRUE(f.Slot(0)->backgroundObject->activeSelf());
    EXPECT_TRUE(f.Slot(2)->lockIcon->activeSelf());
    // The launcher and the timed skill drive their slot's overlay; a pure bonus has none.
    EXPECT_EQ(f.LauncherOf<PlayerAttack>("Nova")->imageCooldown.Get(), f.Slot(0)->cooldownImage.Get());
    auto* regen = f.set->transform()->Find("HPRegen/Skill")->gameObject()->GetComponent<HPRegenBehavior>();
    EXPECT_EQ(regen->cooldownImage.Get(), f.Slot(7)->cooldownImage.Get());
    // Taking an ability again changes no list and no slot.
    f.Take("Nova");
    EXPECT_EQ(f.system->lsSelectedActiveAbilities.size(), 2u);
}

TEST(AbilityStep, OtherNumbersOfPassivesNeverTakeAnActiveSlotOrGoPastTheLast) {
    for (int passives : {1, 2, 3, 4, 5}) {
        AbilityFixture f(passives);
        std::vector<int> slots;
        for (const auto& a : std::vector(f.system->lsUnselectedPassiveAbilities)) {
            a->OnUpgraded();
            slots.push_back(f.system->SlotOf(a.Get()));
        }
        // Four slots at most; a fifth passive (which the draw never offers) gets none.
        for (size_t k = 0; k < slots.size(); ++k)
            EXPECT_EQ(slots[k], k < 4 ? 7 - int(k) : -1) << passives << " passive abilities";
    }
}

TEST(PassiveAbilities, ArmourCooldownsAndProjectiles) {
    AbilityFixture f;
    const float armour = f.hero->armor;
    f.Take("Armor", 8);
    EXPECT_FLOAT_EQ(f.hero->armor, armour + 40.0f);
    f.Take("CooldownReduction", 2);  // acts at its unlock already
    EXPECT_NEAR(f.LauncherOf<FireballAttack>("FireBall")->cooldown, 3.0f * 0.95f * 0.95f, 1e-5f);
    auto* regen = f.set->transform()->Find("HPRegen/Skill")->gameObject()->GetComponent<HPRegenBehavior>();
    EXPECT_NEAR(regen->cooldown, 4.0f * 0.95f * 0.95f, 1e-5f);
    // One more projectile on every listed launcher at the unlock and three steps, then none.
    auto* count = f.Ability("ProjectileCount");
    f.Take("ProjectileCount", 4);
    EXPECT_EQ(f.LauncherOf<SingleShotAttack>("SingleShot")->projectileCount, 5);
    EXPECT_EQ(count->GetDescription(), "");
    count->MaxLevel = 9;
    f.Take("ProjectileCount", 1);
    EXPECT_EQ(f.LauncherOf<SingleShotAttack>("SingleShot")->projectileCount, 5);
}

TEST(PassiveSkills, RegenerationHealsEveryCooldownButNotAtFullHealth) {
    AbilityFixture f;
    auto* regen = f.set->transform()->Find("HPRegen/Skill")->gameObject()->GetComponent<HPRegenBehavior>();
    f.Take("HPRegen");
    EXPECT_TRUE(regen->gameObject()->activeSelf());
    f.hero->ReceiveDamage(30.0f);
    const float hurt = f.hero->HP();
    f.Frame(int(3.9f * 60));  // not yet one cooldown
    EXPECT_FLOAT_EQ(f.hero->HP(), hurt);
    f.Frame(12);
    EXPECT_FLOAT_EQ(f.hero->HP(), hurt + 10.0f);
    // The pause of a card choice stops the timer.
    engine::Time::SetTimeScale(0.0f);
    const float left = regen->countdown();
    f.Frame(600);
    EXPECT_FLOAT_EQ(regen->countdown(), left);
    engine::Time::SetTimeScale(1.0f);
    // At full health the action heals nothing.
    f.hero->Heal(1000.0f);
    f.Frame(5 * 60);
    EXPECT_FLOAT_EQ(f.hero->HP(), f.hero->maxHP);
}

TEST(PassiveSkills, OverlappingShieldsEndWithTheEarlierRoutine) {
    AbilityFixture f;
    auto* shield = f.set->transform()->Find("EnergyShield/Skill")->gameObject()->GetComponent<EnergyShieldBehavior>();
    shield->cooldown = 1.0f;
    shield->duration = 1.5f;  // longer than the cooldown
    f.Take("EnergyShield");
    f.Frame(63);  // the first action at 1 s
    EXPECT_TRUE(f.hero->isShieldActive);
    f.Frame(60);  // the second action at 2 s; the first routine is still waiting
    EXPECT_TRUE(f.hero->isShieldActive);
    f.Frame(30);  // 2.5 s: the first routine ends and clears the shield
    EXPECT_FALSE(f.hero->isShieldActive);
}
