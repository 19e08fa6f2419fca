// ClickEvent: the listeners of a button's click.
//
//   button->onClick.AddListener([this, i] { OnCardChosen(i); });
//   button->onClick.RemoveAllListeners();
//
// A click calls the listeners present when it started, in the order added, even if one of
// them adds or removes listeners meanwhile; the change shows from the next click. Invoking
// allocates nothing (the list is copied when it changes, not when it is called).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ClickEvent {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener);
    void RemoveAllListeners();
    std::size_t listenerCount() const { return _listeners ? _listeners->size() : 0; }

    void Invoke();

private:
    std::shared_ptr<const std::vector<Listener>> _listeners;
};

}  // namespace engine
