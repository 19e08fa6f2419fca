// InvokeScheduler: calls scheduled on a behaviour after a delay of scaled time (Invoke,
// InvokeRepeating). Due calls run in the order they were scheduled. A scheduled call survives
// the deactivation of its object and is cancelled when the behaviour is destroyed.
#pragma once

#include <vector>

#include "engine/core/MemberKey.h"

namespace engine {

class Behaviour;

class InvokeScheduler {
public:
    InvokeScheduler() { _calls.reserve(64); }

    void Schedule(Behaviour& owner, const MemberKey& key, void (*call)(const MemberKey&),
                  float delay, float repeat);
    // Cancels the owner's calls of `key`'s member, or all of the owner's calls.
    void Cancel(const MemberKey& key, bool matchMember);
    bool IsScheduled(const MemberKey& key, bool matchMember) const;
    void CancelAll(Behaviour& owner);
    void RunDue();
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
    std::vector<Call> _calls;
    int _running = 0;
};

}  // namespace engine
