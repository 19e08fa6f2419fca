// DelayedAction: a callback to run after a number of seconds of scaled game time, packaged so
// that a script makes it once and starts it on any behaviour that hosts the wait.
//
//   auto later = std::make_shared<DelayedAction>([this] { Explode(); }, 1.5f);
//   later->Execute(this);   // the wait belongs to this behaviour
//
// The wait follows the time scale (it stands still at 0) and lets at least one frame pass, even
// for a delay of 0 or less. It belongs to its host: deactivating or destroying the host's
// object abandons it, and the callback never runs. Each Execute starts its own wait, so one
// DelayedAction started twice calls back twice. The object keeps nothing about running waits;
// each wait holds its own copy of the callback, so the DelayedAction may go away meanwhile.
#pragma once

#include <functional>

#include "engine/core/Coroutine.h"

namespace engine {
class Behaviour;
}

namespace Orvel::Toolkit {

class DelayedAction {
public:
    DelayedAction(std::function<void()> action, float delay)
        : _action(std::move(action)), _delay(delay) {}

    const std::function<void()>& action() const { return _action; }  // may be empty
    float delay() const { return _delay; }                           // seconds of scaled time

    // Starts the waiting routine on `parent`, which runs it once per frame while it lives.
    // A missing or inactive host logs a warning and starts nothing.
    void Execute(engine::Behaviour* parent) const;
    // A new waiting routine for this action, not started.
    engine::Coroutine GetWaitRoutine() const;

private:
    std::function<void()> _action;  // what to run when the delay has passed
    float _delay;                   // how long to wait
};

}  // namespace Orvel::Toolkit
