// StartControl: the "TAP TO START" layer. A full-screen button (with a ButtonBinding to
// GameManager.OnGameStarted) lies under it; this component hides the layer once the run has
// started, so the prompt shows exactly while the run is ready and waiting.
#pragma once

#include "engine/core/Behaviour.h"

class StartControl : public engine::Behaviour {
public:
    void Update() override;
};
