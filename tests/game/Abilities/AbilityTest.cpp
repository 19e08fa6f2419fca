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
#include "game/Abilities/Active/GravityBallAbility.h"
#include "game/Abilities/Active/LightningAbility.h"
#include "game/Abilities/Active/NovaAbility.h"
#include "game/Abilities/Active/SingleShotAbility.h"
#include "game/Abilities/Active/TornadoAbility.h"
#include "game/Abilities/EnergyShieldBehavior.h"
#include "game/Abilities/HPRegenBehavior.h"
#include "game/Abilities/Passive/ArmorAbility.h"
#include "game/Abilities/Passive/CooldownReductionAbility.h"
#include "game/Abilities/Passive/EnergyShieldAbility.h"
#include "game/Abilities/Passive/HPRegenAbility.h"
#include "game/Abilities/Passive/ProjectileCountAbility.h"
#include "game/Combat/ChainLightningAttack.h"
#include "game/Combat/FireballAttack.h"
#include "game/Combat/LauncherUnlocks.h"
#include "game/Combat/LightningStrikeAttack.h"
#include "game/Combat/NovaAttack.h"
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
    return std::any_of(list.begin(), list.end(),
                       [](AbilityBase* a) { return kPassives.count(a->abilityName); });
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

namespace {

// The nine step texts of a fresh ability of type T, read through the getters by their names.
template <class T>
std::vector<std::string> StepTexts() {
    engine::Runtime rt;
    const AbilityBase& a = *engine::GameObject::Create("Ability")->AddComponent<T>();
    return {a.descriptiveText(), a.descLevel1(), a.descLevel2(), a.descLevel3(), a.descLevel4(),
            a.descLevel5(),      a.descLevel6(), a.descLevel7(), a.descLevel8()};
}

// "UNLOCK!" and then entries 1 to 8 taking `texts` in turn.
std::vector<std::string> UnlockThenCycle(const std::vector<std::string>& texts) {
    std::vector<std::string> all = {"UNLOCK!"};
    for (size_t k = 0; k < 8; ++k) all.push_back(texts[k % texts.size()]);
    return all;
}

}  // namespace

// Every ability's card texts, entry by entry, as the abilities' tables give them: those that
// cycle, the fireball whose last entry breaks its cycle, the tornado's empty upgrades, and the
// projectile ability whose texts stop after entry 3.
TEST(AbilityTexts, EveryAbilityShowsItsNineStepTexts) {
    const std::string projectile = "PROJECTILE:\r\n<color=green>+1</color>";
    const std::string halfSecond = "COOLDOWN:\r\n<color=green>-0.5</color>";
    const std::string damage20 = "DAMAGE:\r\n<color=\"green\">+20%</color>";
    const std::string bounce = "BOUNCE:\r\n<color=\"green\">+1</color>";
    const std::string second = "COOLDOWN:\r\n<color=\"green\">-1</color>";
    const std::string count = "PROJECTILE COUNT:\r\n<color=green>+1</color>";
    const std::string increase = "INCREASE:\r\n<color=\"green\">1</color>";
    const struct {
        const char* name;
        std::vector<std::string> got, want;
    } cases[] = {
        {"FireBall",
         StepTexts<FireBallAbility>(),
         {"UNLOCK!", projectile, halfSecond, damage20, projectile, halfSecond, damage20, projectile,
          "COOLDOWN:\r\n<color=green>-1</color>"}},
        {"SingleShot", StepTexts<SingleShotAbility>(),
         UnlockThenCycle({count, "DAMAGE:\r\n<color=green>+10%</color>",
                          "COOLDOWN:\r\n<color=green>-10%</color>"})},
        {"ChainLightning", StepTexts<ChainLightningAbility>(),
         UnlockThenCycle({bounce, second, damage20})},
        {"GravityBall", StepTexts<GravityBallAbility>(),
         UnlockThenCycle({"DRAG FORCE:\r\n<color=green>+10%</color>",
                          "DAMAGE:\r\n<color=green>+10%</color>", count,
                          "COOLDOWN:\r\n<color=green>-10%</color>"})},
        {"Lightning", StepTexts<LightningAbility>(),
         UnlockThenCycle({"DAMAGE:\r\n<color=green>+5%</color>",
                          "AREA:\r\n<color=green>+5%</color>",
                          "COOLDOWN:\r\n<color=green>-5%</color>", count})},
        {"Nova", StepTexts<NovaAbility>(),
         UnlockThenCycle({"DAMAGE:\r\n<color=green>+5%</color>",
                          "RADIUS:\r\n<color=green>+5%</color>",
                          "COOLDOWN:\r\n<color=green>-5%</color>",
                          "SLOW ENEMIES:\r\n<color=green>+5%</color>"})},
        {"Tornado",
         StepTexts<TornadoAbility>(),
         {"Sends out tornado winds that make enemies fly.", "", "", "", "", "", "", "", ""}},
        {"Armor", StepTexts<ArmorAbility>(),
         UnlockThenCycle({"ARMOR:\r\n<color=green>+5</color>"})},
        {"CooldownReduction", StepTexts<CooldownReductionAbility>(),
         UnlockThenCycle({"DECREASE:\r\n<color=\"green\">5%</color>"})},
        {"EnergyShield", StepTexts<EnergyShieldAbility>(),
         UnlockThenCycle(
             {"DURATION:\r\n<color=green>+5%</color>", "COOLDOWN:\r\n<color=green>-5%</color>"})},
        {"HPRegen", StepTexts<HPRegenAbility>(),
         UnlockThenCycle({"REGENERATION:\r\n<color=green>+5%</color>",
                          "COOLDOWN:\r\n<color=green>-10%</color>"})},
        {"ProjectileCount",
         StepTexts<ProjectileCountAbility>(),
         {"UNLOCK!", increase, increase, increase, "", "", "", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(AbilityStep, DamageStepsAddOrCompoundAsEachAbilitySays) {
    AbilityFixture f;
    f.Take("FireBall", 7);        // entries 0 to 6: damage at 3 and 6, added
    f.Take("ChainLightning", 7);  // multiplied by 1.2 twice
    f.Take("SingleShot", 6);      // entries 2 and 5: multiplied by 1.1 twice
    EXPECT_FLOAT_EQ(f.LauncherOf<FireballAttack>("FireBall")->damageBonusMultipliar, 1.4f);
    EXPECT_NEAR(f.LauncherOf<ChainLightningAttack>("ChainLightning")->damageBonusMultipliar, 1.44f,
                1e-5f);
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
    EXPECT_EQ(f.LauncherOf<PlayerAttack>("Nova")->imageCooldown.Get(),
              f.Slot(0)->cooldownImage.Get());
    auto* regen =
        f.set->transform()->Find("HPRegen/Skill")->gameObject()->GetComponent<HPRegenBehavior>();
    EXPECT_EQ(regen->cooldownImage.Get(), f.Slot(7)->cooldownImage.Get());
    // Taking an ability again changes no list and no slot.
    f.Take("Nova");
    EXPECT_EQ(f.system->lsSelectedActiveAbilities.size(), 2u);
}

namespace {
int upgradeNews = 0;
void CountUpgradeNews() {
    ++upgradeNews;
}
}  // namespace

// The launchers the run option names start the run with their abilities selected, in the
// order named, as abilities selected from the start: each activated and in the HUD slot of its
// place, with its launcher's cooldown overlay, and no step taken (level 0, no card counted,
// no news, no haptic). Its first card is then its unlock step, which keeps the slot. A
// launcher no ability holds is switched on by itself.
TEST(AbilityStep, LaunchersUnlockedAtTheStartComeWithTheirAbilitiesAndSlots) {
    AbilityFixture f;
    engine::GameObject* stray = gametest::Make("Stray", f.abilities->transform());
    stray->SetActive(false);
    auto* strike = gametest::Add<LightningStrikeAttack>(stray);
    strike->attackStyle = AttackStyles::LightningStrike;
    LauncherUnlocks::atStart = {AttackStyles::Nova, AttackStyles::LightningStrike,
                                AttackStyles::Fireball};
    upgradeNews = 0;
    AbilityBase::AbilityUpgraded.Add(&CountUpgradeNews);
    const int haptics = f.hapticPlays();
    AbilitySystem::TakeLaunchersAtStart();
    AbilityBase::AbilityUpgraded.Remove(&CountUpgradeNews);
    LauncherUnlocks::atStart.clear();

    EXPECT_EQ(f.system->SlotOf(f.Ability("Nova")), 0);
    EXPECT_EQ(f.system->SlotOf(f.Ability("FireBall")), 1);
    EXPECT_FALSE(f.Slot(1)->lockIcon->activeSelf());
    EXPECT_TRUE(f.Slot(1)->backgroundObject->activeSelf());
    EXPECT_TRUE(f.Slot(2)->lockIcon->activeSelf());
    auto* nova = f.LauncherOf<NovaAttack>("Nova");
    EXPECT_TRUE(nova->gameObject()->activeSelf());
    EXPECT_EQ(nova->imageCooldown.Get(), f.Slot(0)->cooldownImage.Get());
    EXPECT_TRUE(strike->gameObject()->activeSelf());
    // Switched on counts as unlocked: the next card is an upgrade, never "UNLOCK!" again.
    EXPECT_EQ(f.Ability("Nova")->level, 1);
    EXPECT_EQ(f.system->playerAbilityLevel, 0);
    EXPECT_EQ(upgradeNews, 0);
    EXPECT_EQ(f.hapticPlays(), haptics);
    for (AbilityBase* a : f.system->GetAbilitiesToUpgrade()) {
        if (a != f.Ability("Nova")) continue;
        EXPECT_NE(a->GetDescription(), "UNLOCK!");
    }
    // The upgrade card keeps the slot; an ability taken by card gets the slot after them.
    f.Take("Nova");
    f.Take("SingleShot");
    EXPECT_EQ(f.system->SlotOf(f.Ability("Nova")), 0);
    EXPECT_EQ(f.Ability("Nova")->level, 2);
    EXPECT_EQ(f.system->SlotOf(f.Ability("SingleShot")), 2);
}

TEST(AbilityStep, WeaponsBeyondTheActiveSlotsBorrowFreePassiveSlotsUntilAPassiveNeedsOne) {
    AbilityFixture f;
    LauncherUnlocks::atStart = {AttackStyles::Fireball, AttackStyles::SingleShot,
                                AttackStyles::ChainLightning, AttackStyles::GravityBall,
                                AttackStyles::Nova};
    AbilitySystem::TakeLaunchersAtStart();
    LauncherUnlocks::atStart.clear();
    // Five weapons in a row of eight: the fifth shows in the first passive slot.
    EXPECT_EQ(f.system->SlotOf(f.Ability("Nova")), 4);
    auto* nova = f.LauncherOf<NovaAttack>("Nova");
    EXPECT_EQ(nova->imageCooldown.Get(), f.Slot(4)->cooldownImage.Get());
    // Passives fill from the last slot back; the fourth needs slot 4 and takes it over.
    for (const char* name : {"Armor", "CooldownReduction", "ProjectileCount"}) f.Take(name);
    EXPECT_EQ(f.system->SlotOf(f.Ability("Nova")), 4);
    f.Take("EnergyShield");
    EXPECT_EQ(f.system->SlotOf(f.Ability("EnergyShield")), 4);
    EXPECT_EQ(f.system->SlotOf(f.Ability("Nova")), -1);
    EXPECT_EQ(nova->imageCooldown.Get(), nullptr);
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
    auto* regen =
        f.set->transform()->Find("HPRegen/Skill")->gameObject()->GetComponent<HPRegenBehavior>();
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
    auto* regen =
        f.set->transform()->Find("HPRegen/Skill")->gameObject()->GetComponent<HPRegenBehavior>();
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
    auto* shield = f.set->transform()
                       ->Find("EnergyShield/Skill")
                       ->gameObject()
                       ->GetComponent<EnergyShieldBehavior>();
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
