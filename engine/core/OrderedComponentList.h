// OrderedComponentList<T>: components of one kind kept in scene order (the creation order of
// their objects), and safe to change while it is being walked: a component removed mid-walk is
// skipped, one added mid-walk joins after the walk (it is first stepped next frame). Finding a
// component is a binary search on its object's creation index, so joining and leaving stay
// cheap with thousands listed. A component leaving leaves a hole in its place, and joining
// again fills it: pooled objects switched off and on in play (ten mesh parts a mob, a mob
// every few frames in a horde) move nothing, where closing the gap each time moved tens of
// kilobytes through the cache. A component with no hole of its own takes a hole near its
// place; with none near, it opens a run of holes behind itself, which the components joining
// after it in scene order then take (a pool handing out its objects for the first time, one
// after the other). Holes are closed when they are half the list, and before the list is read.
//
// The Runtime keeps one per kind for the enabled components (EnabledComponents.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ParallelLists.h"

namespace engine {

class ComponentListBase {
public:
    virtual ~ComponentListBase() = default;
};

template <class T>
class OrderedComponentList final : public ComponentListBase {
public:
    OrderedComponentList() {
        _items.reserve(256);
        _orders.reserve(256);
        _joining.reserve(32);
    }

    void Add(T* item) {
        if (IndexOf(item) != kNone) return;
        if (std::find(_joining.begin(), _joining.end(), item) != _joining.end()) return;
        if (_walking)
            _joining.push_back(item);
        else
            Insert(item);
    }

    void Remove(T* item) {
        std::erase(_joining, item);
        const std::size_t i = IndexOf(item);
        if (i == kNone) return;
        _items[i] = nullptr;
        ++_holes;
        if (!_walking && TooManyHoles()) CloseHoles();
    }

    // One more component of the kind exists, enabled or not (Forget: one fewer). The list
    // keeps capacity for all of them, so enabling a pooled one never grows it.
    void Expect() { ReserveParallel(++_expected, _items, _orders); }
    void Forget() {
        if (_expected > 0) --_expected;
    }

    bool Contains(const T* item) const {
        return IndexOf(item) != kNone ||
               std::find(_joining.begin(), _joining.end(), item) != _joining.end();
    }

    std::size_t count() const {
        return std::size_t(std::count_if(_items.begin(), _items.end(),
                                         [](const T* t) { return t != nullptr; })) +
               _joining.size();
    }

    // The listed components in scene order (no null entries outside a walk).
    const std::vector<T*>& items() {
        if (!_walking && _holes > 0) CloseHoles();
        return _items;
    }
    // The first listed component in scene order, or null.
    T* first() const {
        for (T* t : _items)
            if (t) return t;
        return _joining.empty() ? nullptr : _joining.front();
    }

    // Calls `step(T&)` for each listed component, in scene order.
    template <class F>
    void Walk(F&& step) {
        _walking = true;
        for (std::size_t i = 0; i < _items.size(); ++i)
            if (T* t = _items[i]) step(*t);
        _walking = false;
        if (TooManyHoles()) CloseHoles();
        for (T* t : _joining) Insert(t);
        _joining.clear();
    }

private:
    static constexpr std::size_t kNone = ~std::size_t(0);
    // How far a joining component looks for a hole to take, and the longest run of holes it
    // opens when it finds none.
    static constexpr std::size_t kReach = 64;
    static constexpr std::size_t kMaxGap = 256;

    // Components of one object share its creation index: search among those.
    std::size_t IndexOf(const T* item) const {
        const GameObject* go = item->gameObject();
        if (!go) return kNone;  // a detached instance is never listed
        const uint64_t order = go->creationIndex();
        auto it = std::lower_bound(_orders.begin(), _orders.end(), order);
        for (std::size_t i = std::size_t(it - _orders.begin());
             i < _orders.size() && _orders[i] == order; ++i)
            if (_items[i] == item) return i;
        return kNone;
    }

    void Insert(T* item) {
        const uint64_t order = item->gameObject()->creationIndex();
        const auto [from, to] = std::equal_range(_orders.begin(), _orders.end(), order);
        // The hole a component of the same object left (its own, when it comes back).
        for (auto it = from; it != to; ++it)
            if (T*& slot = _items[std::size_t(it - _orders.begin())]; !slot) {
                slot = item;
                --_holes;
                return;
            }
        const std::size_t at = std::size_t(to - _orders.begin());
        if (_holes > 0 && FillNearHole(at, item, order)) return;
        InsertWithGap(at, item, order);
    }

    // Places `item` at `at` by moving the nearest hole there, if one lies within kReach: the
    // entries between move by one place toward the hole, the rest stay put. The listed order
    // is the one a plain insertion gives. False when no hole is that near, or none is nearer
    // than the list's end (a plain insertion moves no more).
    bool FillNearHole(std::size_t at, T* item, uint64_t order) {
        const std::size_t size = _items.size();
        for (std::size_t d = 0; d < kReach && at + d < size; ++d) {
            if (const std::size_t after = at + d; !_items[after]) {
                std::move_backward(_items.begin() + at, _items.begin() + after,
                                   _items.begin() + after + 1);
                std::move_backward(_orders.begin() + at, _orders.begin() + after,
                                   _orders.begin() + after + 1);
                Place(at, item, order);
                return true;
            }
            if (d < at) {
                if (const std::size_t before = at - 1 - d; !_items[before]) {
                    std::move(_items.begin() + before + 1, _items.begin() + at,
                              _items.begin() + before);
                    std::move(_orders.begin() + before + 1, _orders.begin() + at,
                              _orders.begin() + before);
                    Place(at - 1, item, order);
                    return true;
                }
            }
        }
        return false;
    }

    // Inserts `item` at `at`, followed by a run of holes when entries must move to make room
    // (as many as fit in the list's capacity, up to a thirty-second of the list): the components
    // joining next in scene order find a hole right at their place. The holes carry the
    // largest order below the next entry's, so that those components' places fall in the run.
    void InsertWithGap(std::size_t at, T* item, uint64_t order) {
        const std::size_t size = _items.size();
        std::size_t gap = at < size ? std::min(kMaxGap, size / 32) : 0;
        if (size + 1 + gap > _items.capacity()) gap = 0;
        const uint64_t gapOrder = at < size ? _orders[at] - 1 : order;
        _items.insert(_items.begin() + std::ptrdiff_t(at), 1 + gap, nullptr);
        _orders.insert(_orders.begin() + std::ptrdiff_t(at), 1 + gap, gapOrder);
        _items[at] = item;
        _orders[at] = order;
        _holes += gap;
    }

    void Place(std::size_t i, T* item, uint64_t order) {
        _items[i] = item;
        _orders[i] = order;
        --_holes;
    }

    bool TooManyHoles() const { return 2 * _holes > _items.size(); }

    void CloseHoles() {
        DropHoles(_items, _orders);
        _holes = 0;
    }

    std::vector<T*> _items;
    std::vector<uint64_t> _orders;  // _items' creation indexes (kept for holes too)
    std::vector<T*> _joining;
    bool _walking = false;
    std::size_t _expected = 0;  // components of the kind in existence (of kinds that say so)
    std::size_t _holes = 0;     // null entries: components that left and were not closed up
};

}  // namespace engine
