// ProjectileCountAbility: one more projectile for every listed launcher at the unlock and the
// next three steps; its later entries are the base's (no text, no action). Its four steps
// leave the cycle (it has none), so it names them.
#pragma once

#include <vector>

#include "game/Abilities/AbilityBase.h"

class PlayerAttack;

class ProjectileCountAbility : public AbilityBase {
public:
    ProjectileCountAbility() : AbilityBase(kUnlockText, {}) {}

    std::vector<engine::Ref<PlayerAttack>> lsActiveSkills;

    void Fields(engine::FieldVisitor& v) override;
    void OnActivated() override {}

    void IncreaseProjectileCount();

    std::string descLevel1() const override { return description; }
    std::string descLevel2() const override { return description; }
    std::string descLevel3() const override { return description; }

    void Action0() override { IncreaseProjectileCount(); }
    void Action1() override { IncreaseProjectileCount(); }
    void Action2() override { IncreaseProjectileCount(); }
    void Action3() override { IncreaseProjectileCount(); }

protected:
    // Entries 1 to 3, the only upgrades that change anything.
    void StepChange(int entry, std::string& out) const override {
        out.assign(entry <= 3 ? "+1 projectile for every weapon" : "");
    }

private:
    const std::string description = "INCREASE:\r\n<color=\"green\">1</color>";
};
