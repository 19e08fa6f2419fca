// Evolutions (offered only at the weapon's last step with its partner held, taken once, their
// changes on the launcher and their icon in the weapon's slot), the weighted draw, and the
// line under a card's text (what an ability does, then what a step changes in numbers).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/Abilities/EvolutionAbility.h"
#include "game/Abilities/Passive/ArmorAbility.h"
#include "game/Abilities/StepTable.h"
#include "game/Combat/FireballAttack.h"
#include "tests/game/Abilities/AbilityFixture.h"

namespace {

// True only if the ability is in each of the twelve draws; the first draw without it ends the
// search with false. The fixed seeds make the result repeatable.
bool Offered(AbilityFixture& f, const AbilityBase* ability) {
    for (int seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(uint64_t(seed));
        const std::vector<AbilityBase*>& drawn = f.system->GetAbilitiesToUpgrade();
        if (std::find(drawn.begin(), drawn.end(), ability) == drawn.end()) return false;
        EXPECT_EQ(drawn.back(), ability) << "the evolution is the last card dealt";
        EXPECT_LE(drawn.size(), 3u);
    }
    return true;
}

// The opposite check, over more seeds: one draw holding the ability is enough for false. It is not
// simply !Offered, which would also be true for an ability drawn now and then.
bool NeverOffered(AbilityFixture& f, const AbilityBase* ability) {
    for (int seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(uint64_t(seed));
        const std::vector<AbilityBase*>& drawn = f.system->GetAbilitiesToUpgrade();
        if (std::find(drawn.begin(), drawn.end(), ability) != drawn.end()) return false;
    }
    return true;
}

}  // namespace

TEST(Evolution, OfferedOnlyAtTheLastStepWithThePartnerHeld) {
    // The rows with 7 and 8 steps and the partner held mark the border, and the third row shows
    // that the last step alone is not enough.
    const struct {
        int weaponSteps;
        bool partnerHeld;
        bool offered;
    } cases[] = {
        {0, true, false},
        {7, true, false},
        {8, false, false},
        {8, true, true},
    };
    for (const auto& c : cases) {
        // A new fixture for each row, so that steps taken in one do not carry over to the next.
        AbilityFixture f;
        f.Take("FireBall", c.weaponSteps);
        if (c.partnerHeld) f.Take("CooldownReduction");
        const AbilityBase* inferno = f.Ability("Inferno");
        // Each row uses the stricter helper for its expected answer. An evolution offered in only
        // some draws fails either way: Offered gives false where true is wanted, and !NeverOffered
        // gives true where false is wanted.
        const bool offered = c.offered ? Offered(f, inferno) : !NeverOffered(f, inferno);
        EXPECT_EQ(offered, c.offered) << c.weaponSteps << " steps, partner " << c.partnerHeld;
    }
}

TEST(Evolution, TakenOnceItChangesTheLauncherAndTheWeaponsSlot) {
    AbilityFixture f;
    f.Take("FireBall", 8);  // the unlock and seven upgrades: three more projectiles
    f.Take("CooldownReduction");
    auto* launcher = f.LauncherOf<FireballAttack>("FireBall");
    // Read after the eight steps, so the checks below measure the evolution alone: projectiles go
    // from 4 to 6 and the damage factor from 1.4 to 2.1.
    const int projectiles = launcher->projectileCount;
    const float damage = launcher->damageBonusMultipliar;
    auto* inferno = f.Ability<EvolutionAbility>("Inferno");
    EXPECT_EQ(inferno->GetDescription(), EvolutionAbility::kCardText);
    const int cards = f.system->playerAbilityLevel;

    inferno->OnUpgraded();
    EXPECT_EQ(launcher->projectileCount, projectiles + 2);
    EXPECT_FLOAT_EQ(launcher->damageBonusMultipliar, damage * 1.5f);
    EXPECT_EQ(f.system->playerAbilityLevel, cards + 1);
    // The fireball was the first active taken and so holds slot 0, where the evolution's icon now
    // replaces its own.
    EXPECT_EQ(f.Slot(0)->icon->sprite().path, "textures/abilities/inferno");
    EXPECT_EQ(f.system->SlotOf(inferno), -1) << "an evolution takes no slot of its own";
    EXPECT_FALSE(inferno->Ready());
    EXPECT_TRUE(NeverOffered(f, inferno));
}

TEST(AbilityDraw, HeldAbilitiesWeighMoreWithoutChangingTheDrawsRules) {
    // Five actives not taken and the fireball held: with weight w the fireball comes first in
    // w of every w + 5 + (passives) draws.
    for (int weight : {1, 4}) {
        // Without passives the term for them in the sum above is zero, and only the six actives
        // compete.
        AbilityFixture f(/*passiveCount=*/0);
        f.system->heldWeight = weight;
        f.Take("FireBall");
        int first = 0;
        const int draws = 3000;
        for (int seed = 1; seed <= draws; ++seed) {
            engine::Random::InitState(uint64_t(seed));
            const std::vector<AbilityBase*>& drawn = f.system->GetAbilitiesToUpgrade();
            ASSERT_EQ(drawn.size(), 3u);
            // A held ability counts several times in the weighting but may still be dealt only
            // once.
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), drawn[0]), 1);
            // Only the first card is counted, since the chances for later cards depend on which
            // ones are already dealt.
            first += drawn[0] == f.Ability("FireBall") ? 1 : 0;
        }
        // Weight 1 gives 1/6, about 0.167, and weight 4 gives 4/9, about 0.444. Over 3000 draws
        // the standard deviation is below 0.01, so a tolerance of 0.03 still tells the two apart.
        const double expected = double(weight) / (weight + 5);
        EXPECT_NEAR(double(first) / draws, expected, 0.03) << "weight " << weight;
    }
}

TEST(CardExplanation, TheFirstCardSaysWhatTheAbilityDoesLaterOnesTheirNumbers) {
    AbilityFixture f;
    auto* fire = f.Ability("FireBall");
    // The template gives the fireball no summary, so the test sets one.
    fire->summary = "Hurls fireballs";
    std::string line;
    fire->Explanation(line);
    EXPECT_EQ(line, "Hurls fireballs");
    // Entry k is read after k + 1 steps and describes the step still to come. The numbers
    // therefore chain: the cooldown goes 3 to 2.5, later 2.5 to 2, and at the end 2 to 1.
    const std::vector<std::string> want = {
        "1 \u2192 2 projectiles", "cooldown 3 \u2192 2.5 s", "damage \u00d71 \u2192 \u00d71.2",
        "2 \u2192 3 projectiles", "cooldown 2.5 \u2192 2 s", "damage \u00d71.2 \u2192 \u00d71.4",
        "3 \u2192 4 projectiles", "cooldown 2 \u2192 1 s",  // the last step: a second
    };
    // The loop takes eight steps and the call after it a ninth, so the limit is raised first.
    fire->MaxLevel = 9;
    for (size_t k = 0; k < want.size(); ++k) {
        f.Take("FireBall");
        fire->Explanation(line);
        EXPECT_EQ(line, want[k]) << "entry " << k + 1;
    }
    f.Take("FireBall");
    fire->Explanation(line);
    EXPECT_EQ(line, "") << "past the table";

    // Armour counts from its unlock, so after one step the line already starts at 5 % and not at
    // zero.
    f.Take("Armor");
    f.Ability("Armor")->Explanation(line);
    EXPECT_EQ(line, "damage taken -5 % \u2192 -10 %");
}

// The rows cover rounding to two decimals, dropped trailing zeros, a tiny negative that must not
// show as "-0", and 60, whose zero has to stay.
TEST(CardExplanation, NumbersAsACardShowsThem) {
    const struct {
        float value;
        const char* shown;
    } cases[] = {{1.6f, "1.6"},  {2.0f, "2"},   {0.95f, "0.95"},     {1.4399f, "1.44"},
                 {-0.001f, "0"}, {60.0f, "60"}, {0.1f + 0.2f, "0.3"}};
    for (const auto& c : cases) EXPECT_STREQ(CardNumber(c.value).text, c.shown) << c.value;
}
