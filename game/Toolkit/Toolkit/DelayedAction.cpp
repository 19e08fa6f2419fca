#include "game/Toolkit/Toolkit/DelayedAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace Orvel::Toolkit {

namespace {

// The state travels in the coroutine's parameters, by value: the routine outlives the call
// that made it and may outlive the DelayedAction too.
engine::Coroutine WaitThenRun(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (action) action();
}

}  // namespace

void DelayedAction::Execute(engine::Behaviour* parent) const {
    if (!parent) {
        engine::Log::Warning("DelayedAction.Execute: no host behaviour; nothing is scheduled");
        return;
    }
    parent->StartCoroutine(GetWaitRoutine());
}

engine::Coroutine DelayedAction::GetWaitRoutine() const {
    return WaitThenRun(_action, _delay);
}

}  // namespace Orvel::Toolkit
