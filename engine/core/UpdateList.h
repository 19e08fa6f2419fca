// UpdateList: the behaviours that one per-frame callback (Update, LateUpdate or FixedUpdate)
// is to reach now: started, enabled and active. They are kept in the order they were attached
// (their `order`), so a walk calls them as a walk over every behaviour checking each one's
// state would: one that starts running mid-walk is called in that walk if its turn is still
// ahead, one that stops before its turn is not. The walk never touches a behaviour that does
// not run, however many wait in pools.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ParallelLists.h"

namespace engine {

class Behaviour;

class UpdateList {
public:
    // One more behaviour that overrides the callback exists (Forget: one fewer): the list
    // keeps capacity for all of them, so a pooled one starting to run again never grows it.
    void Expect() { ReserveParallel(++_expected, _items, _orders); }
    void Forget() {
        if (_expected > 0) --_expected;
    }

    void Join(Behaviour* b, uint64_t order) {
        const std::size_t at = PositionOf(order);
        if (at < _orders.size() && _orders[at] == order) {  // its place kept as a hole
            _items[at] = b;
            return;
        }
        _items.insert(_items.begin() + std::ptrdiff_t(at), b);
        _orders.insert(_orders.begin() + std::ptrdiff_t(at), order);
        if (_walking && at <= _walkAt) ++_walkAt;  // the walk's place moved on by one
    }

    // Leaves a hole, taken out after the next walk: the places stay as they are during a
    // walk, and a scene's worth of behaviours leaving at once costs no more than one pass.
    void Leave(uint64_t order) {
        const std::size_t at = PositionOf(order);
        if (at == _orders.size() || _orders[at] != order || !_items[at]) return;
        _items[at] = nullptr;
        _hasHoles = true;
    }

    // Calls `call(Behaviour&)` for each listed behaviour in order, ending before `endOrder`
    // (behaviours attached during the walk wait for the next one).
    template <class F>
    void Walk(uint64_t endOrder, F&& call) {
        assert(!_walking && "an update list is walked once at a time");
        _walking = true;
        for (_walkAt = 0; _walkAt < _items.size() && _orders[_walkAt] < endOrder; ++_walkAt)
            if (Behaviour* b = _items[_walkAt]) call(*b);
        _walking = false;
        if (_hasHoles) {
            DropHoles(_items, _orders);
            _hasHoles = false;
        }
    }

private:
    std::size_t PositionOf(uint64_t order) const {
        return std::size_t(std::lower_bound(_orders.begin(), _orders.end(), order) -
                           _orders.begin());
    }

    std::vector<Behaviour*> _items;
    std::vector<uint64_t> _orders;  // _items' attach orders, ascending (kept for holes too)
    std::size_t _expected = 0;
    std::size_t _walkAt = 0;
    bool _walking = false;
    bool _hasHoles = false;
};

}  // namespace engine
