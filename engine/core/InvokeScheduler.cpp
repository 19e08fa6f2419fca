/*
 * Keeps scheduled calls in one list, in the order they were made, and each RunDue pass runs those
 * whose time has come. Cancelling only clears a call's live flag; dead entries are erased when the
 * outermost pass ends, so indexes stay valid while callbacks schedule or cancel. Reservations
 * raise the list's capacity ahead of need.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

void InvokeScheduler::Schedule(Behaviour&, const MemberKey& key, void (*call)(const MemberKey&),
                               float delay, float repeat) {
    _calls.push_back(Call{key, call, Time::timeAsDouble() + std::max(0.0f, delay), repeat, true});
}

void InvokeScheduler::Expect(int change) {
    // Counting out stops at zero instead of wrapping the unsigned count.
    _expected = change >= 0 ? _expected + std::size_t(change)
                            : _expected - std::min(_expected, std::size_t(-change));
    const std::size_t capacity = kOtherCallsCapacity + _expected;
    // At least doubling spares a reallocation per reservation: from a capacity of 64, the first
    // needs 65 and reserves 128.
    if (capacity > _calls.capacity()) _calls.reserve(std::max(capacity, 2 * _calls.capacity()));
}

InvokeReservation::InvokeReservation() {
    if (Runtime::HasCurrent()) Runtime::Current().invokes().Expect(1);
}

InvokeReservation::~InvokeReservation() {
    if (Runtime::HasCurrent()) Runtime::Current().invokes().Expect(-1);
}

void InvokeScheduler::Cancel(const MemberKey& key, bool matchMember) {
    for (Call& c : _calls)
        if (Matches(c, key, matchMember)) c.live = false;
}

bool InvokeScheduler::IsScheduled(const MemberKey& key, bool matchMember) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return Matches(c, key, matchMember); });
}

void InvokeScheduler::CancelAll(Behaviour& owner) {
    Cancel(MemberKey{&owner}, false);
}

void InvokeScheduler::RunDue() {
    const double now = Time::timeAsDouble() + 1e-6;
    const std::size_t count = _calls.size();  // calls scheduled meanwhile wait for their time
    ++_running;
    for (std::size_t i = 0; i < count; ++i) {
        if (!_calls[i].live || _calls[i].due > now) continue;
        // Copied because the callback may schedule and reallocate the list. The entry is updated
        // before the call: a repeat of 0.5 due at 2.0 but run at 2.3 is next due at 2.5.
        Call c = _calls[i];
        if (c.repeat > 0.0f)
            _calls[i].due += c.repeat;
        else
            _calls[i].live = false;
        c.call(c.key);
    }
    if (--_running == 0) std::erase_if(_calls, [](const Call& c) { return !c.live; });
}

}  // namespace engine
