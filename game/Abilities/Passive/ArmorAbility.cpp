/*
 * Adds a fixed amount to the hero's armour at each step and words the card from the armour held at
 * that moment.
 */
#include "game/Abilities/Passive/ArmorAbility.h"

#include <cstdio>

#include "engine/data/ComponentRegistry.h"
#include "game/Abilities/StepTable.h"
#include "game/Player/PlayerController.h"

STORMLANE_COMPONENT(ArmorAbility)

void ArmorAbility::AddArmor() {
    if (PlayerController::I) PlayerController::I->armor += kArmorPerStep;
}

void ArmorAbility::StepChange(int /*entry*/, std::string& out) const {
    out.clear();
    if (!PlayerController::I) return;
    const float armour = PlayerController::I->armor;
    // Armour of 12.5 shows as 12.5 and 17.5; without a hero the text stays empty.
    const CardNumber from(armour), to(armour + kArmorPerStep);
    char line[64];
    std::snprintf(line, sizeof line, "damage taken -%s %% \u2192 -%s %%", from.text, to.text);
    out.assign(line);
}
