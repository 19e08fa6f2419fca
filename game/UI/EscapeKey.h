// EscapeKey: what the Escape key does on every screen of the level (the start prompt, the run,
// the card choice, the end screens). Until the game has a pause panel, Escape quits.
#pragma once

#include "engine/core/Behaviour.h"

class EscapeKey : public engine::Behaviour {
public:
    void Update() override;
};
