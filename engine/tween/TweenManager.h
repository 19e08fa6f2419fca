// TweenManager: the engine system that owns and plays every tween (engine/tween/Tweens.h makes
// them). Once per frame, in the tween phase after Update and the routines, it advances each
// tween by the scaled frame time (or the real one for independent tweens) in the order the
// tweens were made, so of two tweens on one value the later one writes last.
//
// Tweens live in a pool of records that is never shrunk: a steady frame allocates nothing.
// Reserve sizes the pool and each record's shake lists up front, so that a fight growing to
// its size allocates nothing either; beyond the reserve the pool grows as needed, unless a
// capacity is set (TweenSettings sets the scene's). At its capacity the pool is a fixed store:
// a new tween takes the record of the oldest running tween that has an end, which first jumps
// to that end as Complete does (callbacks included). The oldest is the nearest to done among
// tweens of one length: a crowd's damage labels, each hit fading one in and shaking it, then
// lose the tails of their oldest fades and shakes, never a new hit's. Endless tweens are never
// taken.
// A tween whose target has been destroyed ends in its next step without touching anything.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenManager final : public EngineSystem {
public:
    // The ease of every tween that sets none: a project-wide setting (OutQuad, as tweening
    // libraries default to).
    Ease defaultEase = Ease::OutQuad;

    TweenManager();
    ~TweenManager() override;

    // The running runtime's manager (made on first use).
    static TweenManager& Get();
    // The running runtime's manager if it has one, else null (never makes one).
    static TweenManager* Find();

    // -- by target (the component a tween was made on: a transform, a label, a sprite)
    // Jumps every finite tween of the target to its end value and ends it; returns how many.
    int Complete(const Object* target, bool withCallbacks = false);
    // Ends every tween of the target, where it stands or (complete) at its end value.
    int Kill(const Object* target, bool complete = false);
    // True while the target has a tween (also one waiting out its delay).
    bool IsTweening(const Object* target) const;
    void KillAll(bool complete = false);

    // Live tweens, for tests and the debug overlay.
    std::size_t activeCount() const;
    // Records in the pool (grows to the largest number of live tweens, never shrinks).
    std::size_t poolSize() const { return _records.size(); }
    // Grows the pool to at least `records` records and gives every record (also those made
    // later) capacity for shakes of `shakeMoves` moves (a shake makes vibrato x duration moves, at
    // least two). Never shrinks anything.
    void Reserve(std::size_t records, std::size_t shakeMoves);
    // Fixes the pool at `records` records (grown to them now; a larger pool stays as it is);
    // 0 lets it grow again, as a scene unloading does.
    void SetCapacity(std::size_t records);
    std::size_t capacity() const { return _capacity; }

    // -- engine hooks
    void UpdateTweens() override;
    void OnSceneUnloaded() override;

    // -- used by Tween and Tweens
    // A fresh record (settings at their defaults) and its handle.
    TweenRecord& Create(TweenKind kind, Object* target, float duration, Tween& handle);
    TweenRecord* Resolve(const Tween& handle);
    const TweenRecord* Resolve(const Tween& handle) const;
    void CompleteRecord(TweenRecord& r, bool withCallbacks);
    void Free(TweenRecord& r);

private:
    void Step(TweenRecord& r, float dt);
    void Startup(TweenRecord& r, Object* target);
    // Moves the values on by one loop (incremental loops).
    void Increment(TweenRecord& r);
    // Writes the value at the current clock to the target.
    void Apply(TweenRecord& r, Object* target);
    void Finish(TweenRecord& r, bool withCallbacks);
    // Returns the slots of ended tweens to the free list; their places in the play order go
    // stale (their generation moved on).
    void Recycle();
    // Recycles, and drops stale places from the play order.
    void Compact();
    // A new record at the end of the pool, its shake lists sized to the reserve.
    uint32_t AddRecord();
    // A slot for a new tween: a free one, the oldest finite tween's at the capacity, or a new
    // record.
    uint32_t TakeSlot();
    // Completes the oldest running finite tween and returns its slot, or -1 if none is left.
    int64_t TakeOldest();
    // The live record at a place in the play order, or null (ended, or taken by a newer tween).
    TweenRecord* LiveAt(std::size_t place);

    std::deque<TweenRecord> _records;  // stable addresses: callbacks may add tweens mid-update
    // A tween's place in the play order: its record, and the record's generation when the
    // tween was made (a record that has moved on to another tween leaves a stale place). The
    // target's address too, so that a search by target (a hit's label, a picked-up orb) reads
    // this list alone and only the records of its own tweens, not every record in play.
    struct Place {
        uint32_t index;
        uint32_t generation;
        const Object* target;
    };
    std::vector<Place> _order;     // live (and just ended) tweens, in creation order
    std::vector<uint32_t> _free;   // slots ready for reuse
    std::vector<uint32_t> _ended;  // slots ended since the last compaction
    std::size_t _shakeMoves = 0;   // shake capacity every record keeps
    std::size_t _capacity = 0;     // 0: the pool grows as needed
    std::size_t _oldestFrom = 0;   // the play order before this holds nothing to take
    bool _updating = false;
};

}  // namespace engine
