/*
 * Suspends routines on a wait and resumes them once it is over. A co_await stores its WaitState in
 * the coroutine's promise, and ResumeDue reads it back through WaitOver before Step runs the next
 * stretch. Start runs the first stretch at once, inside its caller. Finished entries are emptied
 * in place and erased only at the end of ResumeDue, because a running routine can start or stop
 * others during the walk.
 */
#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// -- Coroutine and its awaiters ----------------------------------------------------------------

void Coroutine::promise_type::unhandled_exception() {
    // Rethrowing sends the exception out of h.resume() in Step, to the caller of Start or
    // ResumeDue.
    throw;
}

void* Coroutine::promise_type::operator new(std::size_t size) {
    return RecyclingAllocate(size);
}
// The size selects the free list, so it must match the allocation: 200 bytes gives class 3, a
// 256-byte block, both times.
void Coroutine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    RecyclingFree(p, size);
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        // Emptying the source leaves one owner; otherwise both destructors would destroy the same
        // frame.
        o._handle = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (_handle) _handle.destroy();
}

namespace detail {
void WaitAwaiter::await_suspend(Coroutine::Handle h) {
    WaitState& w = h.promise().wait;
    w.kind = state.kind;
    w.until = state.until;
    w.done = std::move(state.done);
    // A routine that suspends in frame 10 cannot resume before frame 11, even after a wait of zero
    // seconds, because WaitOver checks this stamp first.
    w.suspendedFrame = Time::frameCount();
}
}  // namespace detail

detail::WaitAwaiter NextFrame() {
    return {WaitState{WaitState::Kind::NextFrame, 0, 0.0, {}}};
}

// The deadline is fixed when the awaiter is made: 0.5 seconds requested at time 2.0 gives 2.5.
detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {WaitState{WaitState::Kind::ScaledSeconds, 0, Time::timeAsDouble() + seconds, {}}};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {WaitState{WaitState::Kind::RealSeconds, 0, Time::unscaledTimeAsDouble() + seconds, {}}};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitState{WaitState::Kind::Condition, 0, 0.0, std::move(condition)}};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

// -- scheduler --------------------------------------------------------------------------------

CoroutineId CoroutineScheduler::Start(Behaviour& owner, Coroutine routine) {
    Coroutine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.gameObject()->activeInHierarchy()) {
        Log::Warning("StartCoroutine on an inactive object ('" + owner.gameObject()->name +
                     "'): the routine does not run");
        h.destroy();
        return {};
    }
    uint64_t id = _nextId++;
    _running.push_back(Entry{&owner, h, id, false, false});
    // Counted before the first step, because that step may already reach Finish, which counts
    // down.
    ++owner._runningCoroutines;
    Step(_running.size() - 1);
    // The first step may have ended the routine already.
    for (const Entry& e : _running)
        if (e.id == id && e.handle) return CoroutineId{id};
    return {};
}

bool CoroutineScheduler::WaitOver(const WaitState& w) const {
    if (Time::frameCount() <= w.suspendedFrame) return false;
    // A small tolerance: frame steps summed in double land a hair below round targets.
    constexpr double kEpsilon = 1e-6;
    switch (w.kind) {
        case WaitState::Kind::NextFrame:
            return true;
        case WaitState::Kind::ScaledSeconds:
            return Time::timeAsDouble() + kEpsilon >= w.until;
        case WaitState::Kind::RealSeconds:
            return Time::unscaledTimeAsDouble() + kEpsilon >= w.until;
        case WaitState::Kind::Condition:
            // An empty condition counts as met; calling it would throw.
            return !w.done || w.done();
    }
    return true;
}

void CoroutineScheduler::Step(std::size_t index) {
    Coroutine::Handle h = _running[index].handle;
    uint64_t id = _running[index].id;
    // While this is set, Stop and StopAll only mark the entry, since a frame may be destroyed only
    // while suspended.
    _running[index].executing = true;
    h.resume();
    // The entry may have moved (the routine started others): find it again by id.
    for (Entry& e : _running) {
        if (e.id != id) continue;
        e.executing = false;
        if (e.handle && (e.handle.done() || e.stopRequested)) Finish(e);
        break;
    }
}

// The emptied entry keeps its place, so indices and loops over _running stay valid. The owner is
// written to here and must outlive its entries; the null check keeps its count from dropping
// twice.
void CoroutineScheduler::Finish(Entry& e) {
    if (!e.handle) return;
    e.handle.destroy();
    e.handle = {};
    --e.owner->_runningCoroutines;
    _hasHoles = true;
}

void CoroutineScheduler::ResumeDue() {
    const std::size_t count = _running.size();  // routines started meanwhile wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = _running[i];
        if (!e.handle || e.stopRequested) continue;
        if (!WaitOver(e.handle.promise().wait)) continue;
        Step(i);
    }
    if (_hasHoles) {
        std::erase_if(_running, [](const Entry& e) { return !e.handle; });
        _hasHoles = false;
    }
}

void CoroutineScheduler::Stop(Behaviour& owner, CoroutineId id) {
    for (Entry& e : _running) {
        // An id started by another behaviour, or one already finished, matches nothing and the
        // call has no effect.
        if (e.id != id.value || e.owner != &owner || !e.handle) continue;
        if (e.executing)
            e.stopRequested = true;  // its code is on the stack: destroyed once it suspends
        else
            Finish(e);
        return;
    }
}

void CoroutineScheduler::StopAll(Behaviour& owner) {
    if (owner._runningCoroutines == 0) return;
    for (Entry& e : _running) {
        if (e.owner != &owner || !e.handle) continue;
        if (e.executing)
            e.stopRequested = true;
        else
            Finish(e);
    }
}

void CoroutineScheduler::Clear() {
    for (Entry& e : _running) Finish(e);
    _running.clear();
    _hasHoles = false;
}

// A routine marked to stop is left out although its frame still exists until it suspends.
std::size_t CoroutineScheduler::runningCount() const {
    return std::size_t(std::count_if(_running.begin(), _running.end(),
                                     [](const Entry& e) { return e.handle && !e.stopRequested; }));
}

}  // namespace engine
