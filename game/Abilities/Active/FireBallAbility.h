// FireBallAbility: takes the fireball launcher; its steps add a projectile, take half a second
// off the cooldown, or add 0.2 to the damage multiplier (1.2, 1.4: added, not multiplied).
#pragma once

#include "engine/core/GameObject.h"
#include "game/Abilities/AbilityBase.h"
#include "game/Combat/FireballAttack.h"

class FireBallAbility : public AbilityBase {
public:
    FireBallAbility() : AbilityBase(kUnlockText, {kProjectile, kCooldownHalf, kDamage}) {}

    void Fields(engine::FieldVisitor& v) override {
        AbilityBase::Fields(v);
        v.Field("fireballAttack", fireballAttack);
    }
    // Switches the launcher on: it starts counting its cooldown and firing at mobs in range.
    void OnActivated() override {
        if (fireballAttack) fireballAttack->gameObject()->SetActive(true);
    }

    static constexpr const char* kProjectile = "PROJECTILE:\r\n<color=green>+1</color>";
    static constexpr const char* kCooldownHalf = "COOLDOWN:\r\n<color=green>-0.5</color>";
    static constexpr const char* kDamage = "DAMAGE:\r\n<color=\"green\">+20%</color>";
    static constexpr const char* kCooldownOne = "COOLDOWN:\r\n<color=green>-1</color>";

    // The last entry breaks the cycle: a whole second off.
    std::string descLevel8() const override { return kCooldownOne; }

    void Action1() override {
        if (fireballAttack) fireballAttack->projectileCount += 1;
    }
    void Action2() override {
        if (fireballAttack) fireballAttack->cooldown -= 0.5f;
    }
    void Action3() override {
        if (fireballAttack) fireballAttack->damageBonusMultipliar += 0.2f;
    }
    void Action4() override {
        if (fireballAttack) fireballAttack->projectileCount += 1;
    }
    void Action5() override {
        if (fireballAttack) fireballAttack->cooldown -= 0.5f;
    }
    void Action6() override {
        if (fireballAttack) fireballAttack->damageBonusMultipliar += 0.2f;
    }
    void Action7() override {
        if (fireballAttack) fireballAttack->projectileCount += 1;
    }
    void Action8() override {
        if (fireballAttack) fireballAttack->cooldown -= 1.0f;
    }

private:
    engine::Ref<FireballAttack> fireballAttack;
};
