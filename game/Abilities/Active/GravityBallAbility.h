// GravityBallAbility: takes the gravity-ball launcher; its steps cycle a 10 % stronger pull, 10 %
// more damage, one more projectile and a 10 % shorter cooldown.
#pragma once

#include "engine/core/GameObject.h"
#include "game/Abilities/AbilityBase.h"
#include "game/Combat/GravityBallAttack.h"

class GravityBallAbility : public AbilityBase {
public:
    GravityBallAbility()
        : AbilityBase(kUnlockText, {"DRAG FORCE:\r\n<color=green>+10%</color>",
                                    "DAMAGE:\r\n<color=green>+10%</color>",
                                    "PROJECTILE COUNT:\r\n<color=green>+1</color>",
                                    "COOLDOWN:\r\n<color=green>-10%</color>"}) {}

    void Fields(engine::FieldVisitor& v) override {
        AbilityBase::Fields(v);
        v.Field("gravityBallAttack", gravityBallAttack);
    }
    // Switches the launcher on: it starts counting its cooldown and firing at mobs in range.
    void OnActivated() override {
        if (gravityBallAttack) gravityBallAttack->gameObject()->SetActive(true);
    }

    void Action1() override {
        if (gravityBallAttack) gravityBallAttack->dragForceMultipliar *= 1.1f;
    }
    void Action2() override {
        if (gravityBallAttack) gravityBallAttack->damageBonusMultipliar *= 1.1f;
    }
    void Action3() override {
        if (gravityBallAttack) gravityBallAttack->projectileCount += 1;
    }
    void Action4() override {
        if (gravityBallAttack) gravityBallAttack->cooldown *= 0.9f;
    }
    void Action5() override {
        if (gravityBallAttack) gravityBallAttack->dragForceMultipliar *= 1.1f;
    }
    void Action6() override {
        if (gravityBallAttack) gravityBallAttack->damageBonusMultipliar *= 1.1f;
    }
    void Action7() override {
        if (gravityBallAttack) gravityBallAttack->projectileCount += 1;
    }
    void Action8() override {
        if (gravityBallAttack) gravityBallAttack->cooldown *= 0.9f;
    }

private:
    engine::Ref<GravityBallAttack> gravityBallAttack;
};
