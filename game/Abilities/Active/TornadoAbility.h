// TornadoAbility: an active ability with no launcher. Taking it fills an active HUD slot and
// changes nothing else; its later cards show an empty description and do nothing. The shipped
// ability lists leave it out, since its card promises winds that never blow.
#pragma once

#include "game/Abilities/AbilityBase.h"

class TornadoAbility : public AbilityBase {
public:
    // Its one upgrade step is empty: the later cards say nothing and do nothing.
    TornadoAbility() : AbilityBase("Sends out tornado winds that make enemies fly.", {{"", {}}}) {}

    void OnActivated() override {}
};
