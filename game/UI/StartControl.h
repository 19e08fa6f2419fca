// StartControl: the "TAP TO START" layer. A full-screen button (with a ButtonBinding to
// GameManager.OnGameStarted) lies under it; this component hides the layer once the run has
// started, so the prompt shows exactly while the run is ready and waiting. When the saved
// progress could not be read and was kept aside this start, its notice says so and where.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

class StartControl : public engine::Behaviour {
public:
    engine::Ref<engine::Text> keptAsideNotice;  // empty unless the saved progress was kept aside

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};
