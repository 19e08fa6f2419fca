// ChainLightningAbility: takes the chain-lightning launcher; its steps add a bounce, take a whole
// second off the cooldown, or multiply the damage by 1.2 (1.2, 1.44: compounding). The last
// entry (reached only with MaxLevel 9) takes a second off like the others, and says so.
#pragma once

#include "engine/core/GameObject.h"
#include "game/Abilities/AbilityBase.h"
#include "game/Combat/ChainLightningAttack.h"

class ChainLightningAbility : public AbilityBase {
public:
    ChainLightningAbility() : AbilityBase(kUnlockText, {kBounce, kCooldown, kDamage}) {}

    void Fields(engine::FieldVisitor& v) override {
        AbilityBase::Fields(v);
        v.Field("chainLightningAttack", chainLightningAttack);
    }
    // Switches the launcher on: it starts counting its cooldown and firing at mobs in range.
    void OnActivated() override {
        if (chainLightningAttack) chainLightningAttack->gameObject()->SetActive(true);
    }

    static constexpr const char* kBounce = "BOUNCE:\r\n<color=\"green\">+1</color>";
    static constexpr const char* kCooldown = "COOLDOWN:\r\n<color=\"green\">-1</color>";
    static constexpr const char* kDamage = "DAMAGE:\r\n<color=\"green\">+20%</color>";

    void Action1() override {
        if (chainLightningAttack) chainLightningAttack->hitCountMax += 1;
    }
    void Action2() override {
        if (chainLightningAttack) chainLightningAttack->cooldown -= 1.0f;
    }
    void Action3() override {
        if (chainLightningAttack) chainLightningAttack->damageBonusMultipliar *= 1.2f;
    }
    void Action4() override {
        if (chainLightningAttack) chainLightningAttack->hitCountMax += 1;
    }
    void Action5() override {
        if (chainLightningAttack) chainLightningAttack->cooldown -= 1.0f;
    }
    void Action6() override {
        if (chainLightningAttack) chainLightningAttack->damageBonusMultipliar *= 1.2f;
    }
    void Action7() override {
        if (chainLightningAttack) chainLightningAttack->hitCountMax += 1;
    }
    void Action8() override {
        if (chainLightningAttack) chainLightningAttack->cooldown -= 1.0f;
    }

private:
    engine::Ref<ChainLightningAttack> chainLightningAttack;
};
