// LightningAbility: takes the lightning-strike launcher; its steps cycle 5 % more damage, a 5 %
// wider blast, a 5 % shorter cooldown and one more strike. (The cooldown card says "-5%": the
// step multiplies the cooldown by 0.95, so the card tells what it does.)
#pragma once

#include "engine/core/GameObject.h"
#include "game/Abilities/AbilityBase.h"
#include "game/Combat/LightningStrikeAttack.h"

class LightningAbility : public AbilityBase {
public:
    LightningAbility()
        : AbilityBase(kUnlockText,
                      {"DAMAGE:\r\n<color=green>+5%</color>", "AREA:\r\n<color=green>+5%</color>",
                       "COOLDOWN:\r\n<color=green>-5%</color>",
                       "PROJECTILE COUNT:\r\n<color=green>+1</color>"}) {}

    void Fields(engine::FieldVisitor& v) override {
        AbilityBase::Fields(v);
        v.Field("lightningStrikeAttack", lightningStrikeAttack);
    }
    // Switches the launcher on: it starts counting its cooldown and firing at mobs in range.
    void OnActivated() override {
        if (lightningStrikeAttack) lightningStrikeAttack->gameObject()->SetActive(true);
    }

    void Action1() override {
        if (lightningStrikeAttack) lightningStrikeAttack->damageBonusMultipliar *= 1.05f;
    }
    void Action2() override {
        if (lightningStrikeAttack) lightningStrikeAttack->radiusAreaAttack *= 1.05f;
    }
    void Action3() override {
        if (lightningStrikeAttack) lightningStrikeAttack->cooldown *= 0.95f;
    }
    void Action4() override {
        if (lightningStrikeAttack) lightningStrikeAttack->projectileCount += 1;
    }
    void Action5() override {
        if (lightningStrikeAttack) lightningStrikeAttack->damageBonusMultipliar *= 1.05f;
    }
    void Action6() override {
        if (lightningStrikeAttack) lightningStrikeAttack->radiusAreaAttack *= 1.05f;
    }
    void Action7() override {
        if (lightningStrikeAttack) lightningStrikeAttack->cooldown *= 0.95f;
    }
    void Action8() override {
        if (lightningStrikeAttack) lightningStrikeAttack->projectileCount += 1;
    }

private:
    engine::Ref<LightningStrikeAttack> lightningStrikeAttack;
};
