// CoroutineScheduler: the running routines of every behaviour, resumed once per frame in the
// order they were started.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class Behaviour;

class CoroutineScheduler {
public:
    CoroutineScheduler() { _running.reserve(256); }
    ~CoroutineScheduler() { Clear(); }

    CoroutineId Start(Behaviour& owner, Coroutine routine);
    void Stop(Behaviour& owner, CoroutineId id);
    void StopAll(Behaviour& owner);
    // Resumes every routine whose wait is over (the frame's coroutine phase).
    void ResumeDue();
    void Clear();
    std::size_t runningCount() const;

private:
    struct Entry {
        Behaviour* owner;
        Coroutine::Handle handle;
        uint64_t id;
        bool stopRequested;
        bool executing;  // its code is on the stack (it may have started or stopped others)
    };
    bool WaitOver(const WaitState& w) const;
    // Runs one step; destroys the frame if the routine ended or was stopped meanwhile.
    void Step(std::size_t index);
    void Finish(Entry& e);

    std::vector<Entry> _running;
    uint64_t _nextId = 1;
    bool _hasHoles = false;
};

}  // namespace engine
