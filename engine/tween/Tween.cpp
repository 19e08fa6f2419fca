/*
 * Turns each call on a tween handle into a read of, or a change to, the manager's record behind
 * it. The record is looked up afresh on each call, so a handle whose tween has ended falls through
 * to a no-op or a neutral value. The setters return the handle itself, which lets calls be
 * chained.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
TweenRecord* Live(const Tween& t) {
    TweenManager* m = TweenManager::Find();
    return m ? m->Resolve(t) : nullptr;
}
}  // namespace

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenRecord* r = Live(*this)) {
        r->ease = ease;
        r->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Live(*this)) {
        // Any negative count is stored as -1; 0 is kept and counts as one loop when played.
        r->loops = loops < 0 ? -1 : loops;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Startup reads this flag once to work out the change, so a later switch would have no effect.
    if (TweenRecord* r = Live(*this); r && !r->started) r->relative = relative;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = Live(*this); r && !r->started) r->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetUpdate(bool independentUpdate) {
    if (TweenRecord* r = Live(*this)) r->independent = independentUpdate;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Live(*this)) r->onComplete = std::move(callback);
    return *this;
}

void Tween::Complete(bool withCallbacks) {
    if (TweenRecord* r = Live(*this)) TweenManager::Find()->CompleteRecord(*r, withCallbacks);
}

void Tween::Kill(bool complete) {
    TweenRecord* r = Live(*this);
    if (!r) return;
    TweenManager* m = TweenManager::Find();
    // A finite tween is freed by this, and the Free below then does nothing; an endless one comes
    // back untouched and is ended there.
    if (complete) m->CompleteRecord(*r, false);
    m->Free(*r);
}

bool Tween::IsActive() const {
    return Live(*this) != nullptr;
}

float Tween::Elapsed() const {
    const TweenRecord* r = Live(*this);
    return r && r->started ? r->elapsed : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Live(*this);
    return r ? r->completedLoops : 0;
}

detail::WaitAwaiter Tween::WaitForCompletion() const {
    // The handle is two integers, so the condition fits std::function's own storage.
    return WaitUntil([handle = *this] { return !handle.IsActive(); });
}

}  // namespace engine
