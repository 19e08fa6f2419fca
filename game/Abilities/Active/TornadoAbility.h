// TornadoAbility: an active ability with no launcher. Taking it fills an active HUD slot and
// changes nothing else; its later cards show an empty description and do nothing. The shipped
// ability lists leave it out, since its card promises winds that never blow.
#pragma once

#include "game/Abilities/AbilityBase.h"

class TornadoAbility : public AbilityBase {
public:
    void OnActivated() override {}

    std::string descriptiveText() const override {
        return "Sends out tornado winds that make enemies fly.";
    }
    std::string descLevel1() const override { return description; }
    std::string descLevel2() const override { return description; }
    std::string descLevel3() const override { return description; }
    std::string descLevel4() const override { return description; }
    std::string descLevel5() const override { return description; }
    std::string descLevel6() const override { return description; }
    std::string descLevel7() const override { return description; }
    std::string descLevel8() const override { return description; }

private:
    const std::string description;  // empty: the later cards say nothing
};
