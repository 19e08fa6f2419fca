// NextPlatformTrigger: rides on an object that advances with the run (it needs a kinematic
// body for trigger pairs to report) and tells each segment whose "MobTrigger" volume it meets
// that the run has crossed it.
#pragma once

#include "engine/core/Behaviour.h"

class NextPlatformTrigger : public engine::Behaviour {
public:
    static constexpr const char* kTriggerTag = "MobTrigger";

    void OnTriggerEnter(engine::Collider& other) override;
};
