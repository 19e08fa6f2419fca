// NovaAbility: takes the nova launcher; its steps cycle 5 % more damage, a 5 % wider pulse, a 5 %
// shorter cooldown and a 5 % stronger slow (a smaller slowMultipliar slows struck mobs more).
#pragma once

#include "engine/core/GameObject.h"
#include "game/Abilities/AbilityBase.h"
#include "game/Combat/NovaAttack.h"

class NovaAbility : public AbilityBase {
public:
    NovaAbility()
        : AbilityBase(kUnlockText,
                      {"DAMAGE:\r\n<color=green>+5%</color>", "RADIUS:\r\n<color=green>+5%</color>",
                       "COOLDOWN:\r\n<color=green>-5%</color>",
                       "SLOW ENEMIES:\r\n<color=green>+5%</color>"}) {}

    void Fields(engine::FieldVisitor& v) override {
        AbilityBase::Fields(v);
        v.Field("novaAttack", novaAttack);
    }
    // Switches the launcher on: it starts counting its cooldown and firing at mobs in range.
    void OnActivated() override {
        if (novaAttack) novaAttack->gameObject()->SetActive(true);
    }

    void Action1() override {
        if (novaAttack) novaAttack->damageBonusMultipliar *= 1.05f;
    }
    void Action2() override {
        if (novaAttack) novaAttack->radiusAreaAttack *= 1.05f;
    }
    void Action3() override {
        if (novaAttack) novaAttack->cooldown *= 0.95f;
    }
    void Action4() override {
        if (novaAttack) novaAttack->slowMultipliar *= 0.95f;
    }
    void Action5() override {
        if (novaAttack) novaAttack->damageBonusMultipliar *= 1.05f;
    }
    void Action6() override {
        if (novaAttack) novaAttack->radiusAreaAttack *= 1.05f;
    }
    void Action7() override {
        if (novaAttack) novaAttack->cooldown *= 0.95f;
    }
    void Action8() override {
        if (novaAttack) novaAttack->slowMultipliar *= 0.95f;
    }

private:
    engine::Ref<NovaAttack> novaAttack;
};
