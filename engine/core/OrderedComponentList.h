// OrderedComponentList<T>: the enabled components of one kind that an engine system steps each
// frame, kept in scene order (the creation order of their objects), and safe to change while
// it is being walked: a component removed mid-walk is skipped, one added mid-walk joins after
// the walk (it is first stepped next frame).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
class OrderedComponentList {
public:
    OrderedComponentList() {
        _items.reserve(256);
        _joining.reserve(32);
    }

    void Add(T* item) {
        if (std::find(_items.begin(), _items.end(), item) != _items.end()) return;
        if (std::find(_joining.begin(), _joining.end(), item) != _joining.end()) return;
        if (_walking)
            _joining.push_back(item);
        else
            Insert(item);
    }

    void Remove(T* item) {
        std::erase(_joining, item);
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return;
        if (_walking) {
            *it = nullptr;  // compacted after the walk
            _hasHoles = true;
        } else {
            _items.erase(it);
        }
    }

    std::size_t count() const {
        return std::size_t(std::count_if(_items.begin(), _items.end(),
                                         [](const T* t) { return t != nullptr; })) +
               _joining.size();
    }

    // The listed components in scene order (no null entries outside a walk).
    const std::vector<T*>& items() const { return _items; }

    // Calls `step(T&)` for each listed component, in scene order.
    template <class F>
    void Walk(F&& step) {
        _walking = true;
        for (std::size_t i = 0; i < _items.size(); ++i)
            if (T* t = _items[i]) step(*t);
        _walking = false;
        if (_hasHoles) {
            std::erase(_items, nullptr);
            _hasHoles = false;
        }
        for (T* t : _joining) Insert(t);
        _joining.clear();
    }

private:
    void Insert(T* item) {
        const uint64_t order = item->gameObject()->creationIndex();
        auto at = std::upper_bound(_items.begin(), _items.end(), order, [](uint64_t o, const T* t) {
            return o < t->gameObject()->creationIndex();
        });
        _items.insert(at, item);
    }

    std::vector<T*> _items;
    std::vector<T*> _joining;
    bool _walking = false;
    bool _hasHoles = false;
};

}  // namespace engine
