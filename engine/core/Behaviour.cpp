/*
 * Passes a behaviour's requests to the current runtime: enabled and per-frame changes go to the
 * scene, coroutines and timed calls to their schedulers. The behaviour holds only its own flags,
 * so these calls need a current runtime.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again does not notify the scene.
    if (_enabled == enabled) return;
    _enabled = enabled;
    Runtime::Current().scene().OnBehaviourEnabledChanged(*this);
}

void Behaviour::SetPerFrameCalls(unsigned calls, bool on) {
    // Taken before the mask changes, so the scene receives the old set of calls and can read the
    // new one from the behaviour.
    const unsigned listed = perFrameCalls();
    _stoppedCalls = on ? _stoppedCalls & ~calls : _stoppedCalls | calls;
    Runtime::Current().scene().OnPerFrameCallsChanged(*this, listed);
}

bool Behaviour::isActiveAndEnabled() const {
    return _enabled && gameObject()->activeInHierarchy();
}

CoroutineId Behaviour::StartCoroutine(Coroutine routine) {
    return Runtime::Current().coroutines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineId id) {
    if (id) Runtime::Current().coroutines().Stop(*this, id);
}

void Behaviour::StopAllCoroutines() {
    Runtime::Current().coroutines().StopAll(*this);
}

void Behaviour::ScheduleInvoke(const MemberKey& key, void (*call)(const MemberKey&), float delay,
                               float repeat) {
    Runtime::Current().invokes().Schedule(*this, key, call, delay, repeat);
}

// With matchMember false the key holds only the receiver, as in CancelInvoke() without a method.
void Behaviour::CancelScheduled(const MemberKey& key, bool matchMember) {
    Runtime::Current().invokes().Cancel(key, matchMember);
}

bool Behaviour::IsScheduled(const MemberKey& key, bool matchMember) const {
    return Runtime::Current().invokes().IsScheduled(key, matchMember);
}

}  // namespace engine
