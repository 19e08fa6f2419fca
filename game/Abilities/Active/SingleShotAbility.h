// SingleShotAbility: takes the single-shot launcher; its steps cycle one more projectile, 10 %
// more damage and a 10 % shorter cooldown (the percentages compound).
#pragma once

#include "engine/core/GameObject.h"
#include "game/Abilities/AbilityBase.h"
#include "game/Combat/SingleShotAttack.h"

class SingleShotAbility : public AbilityBase {
public:
    SingleShotAbility()
        : AbilityBase(kUnlockText, {"PROJECTILE COUNT:\r\n<color=green>+1</color>",
                                    "DAMAGE:\r\n<color=green>+10%</color>",
                                    "COOLDOWN:\r\n<color=green>-10%</color>"}) {}

    void Fields(engine::FieldVisitor& v) override {
        AbilityBase::Fields(v);
        v.Field("singleShotAttack", singleShotAttack);
    }
    // Switches the launcher on: it starts counting its cooldown and firing at mobs in range.
    void OnActivated() override {
        if (singleShotAttack) singleShotAttack->gameObject()->SetActive(true);
    }

    void Action1() override {
        if (singleShotAttack) singleShotAttack->projectileCount += 1;
    }
    void Action2() override {
        if (singleShotAttack) singleShotAttack->damageBonusMultipliar *= 1.1f;
    }
    void Action3() override {
        if (singleShotAttack) singleShotAttack->cooldown *= 0.9f;
    }
    void Action4() override {
        if (singleShotAttack) singleShotAttack->projectileCount += 1;
    }
    void Action5() override {
        if (singleShotAttack) singleShotAttack->damageBonusMultipliar *= 1.1f;
    }
    void Action6() override {
        if (singleShotAttack) singleShotAttack->cooldown *= 0.9f;
    }
    void Action7() override {
        if (singleShotAttack) singleShotAttack->projectileCount += 1;
    }
    void Action8() override {
        if (singleShotAttack) singleShotAttack->damageBonusMultipliar *= 1.1f;
    }

private:
    engine::Ref<SingleShotAttack> singleShotAttack;
};
