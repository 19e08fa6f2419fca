// InvokeScheduler: calls scheduled on a behaviour after a delay of scaled time (Invoke,
// InvokeRepeating). Due calls run in the order they were scheduled. A scheduled call survives
// the deactivation of its object and is cancelled when the behaviour is destroyed.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/MemberKey.h"

namespace engine {

class Behaviour;

class InvokeScheduler {
public:
    InvokeScheduler() { _calls.reserve(kOtherCallsCapacity); }

    void Schedule(Behaviour& owner, const MemberKey& key, void (*call)(const MemberKey&),
                  float delay, float repeat);
    // Cancels the owner's calls of `key`'s member, or all of the owner's calls.
    void Cancel(const MemberKey& key, bool matchMember);
    bool IsScheduled(const MemberKey& key, bool matchMember) const;
    void CancelAll(Behaviour& owner);
    void RunDue();
    // Behaviours that may each keep a call scheduled count themselves in (+1) and out (-1),
    // through an InvokeReservation: the list keeps capacity for all of their calls besides the
    // others',
    // so a burst of them allocates nothing in play.
    void Expect(int change);
    void Clear() { _calls.clear(); }

private:
    struct Call {
        MemberKey key;
        void (*call)(const MemberKey&);
        double due;
        float repeat;  // < 0: once
        bool live;
    };
    static bool Matches(const Call& c, const MemberKey& key, bool matchMember) {
        return c.live && (matchMember ? c.key == key : c.key.receiver == key.receiver);
    }
    static constexpr std::size_t kOtherCallsCapacity = 64;  // for the calls of other behaviours
    std::vector<Call> _calls;
    std::size_t _expected = 0;
    int _running = 0;
};

// InvokeReservation: a member of a behaviour that keeps at most one call scheduled at a time (a
// pooled effect's switch-off, a dead mob's return to its pool): counts that call into the current
// runtime's scheduler for as long as the behaviour exists.
class InvokeReservation {
public:
    InvokeReservation();
    ~InvokeReservation();
    InvokeReservation(const InvokeReservation&) = delete;
    InvokeReservation& operator=(const InvokeReservation&) = delete;
};

}  // namespace engine
