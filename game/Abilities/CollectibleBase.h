// CollectibleBase: something the hero collects by touching it. On the first touch by the
// hero it recoils one unit away, then homes in with short turn-and-move steps every frame;
// within 1.2 units it delivers its effect (DoAction, exactly once) and deactivates itself.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Transform.h"

class CollectibleBase : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    // The flight to the hero (Flight::ToPlayer, delivering with DoAction).
    virtual engine::Coroutine GoToPlayer(engine::Ref<engine::Transform> playerTransform);
    // The effect on arrival.
    virtual void DoAction() = 0;

    bool pickedUp() const { return isPickedUp; }
    // Ready to be touched again: a delivered collectable laid on the track once more.
    void LayAgain() { isPickedUp = false; }

protected:
    bool isPickedUp = false;  // set on the first touch; cleared only by LayAgain
};
