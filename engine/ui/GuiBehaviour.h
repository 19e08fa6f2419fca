// GuiBehaviour: a behaviour that draws immediate-mode buttons and labels. Its OnGUI is called
// once per frame while it is active and enabled, after LateUpdate, in creation order; only
// there may it call ImmediateGui.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GuiBehaviour : public Behaviour {
public:
    GuiBehaviour();
    ~GuiBehaviour() override;

    virtual void OnGUI() = 0;
};

}  // namespace engine
