#include "engine/ui/ClickEvent.h"

namespace engine {

void ClickEvent::AddListener(Listener listener) {
    if (!listener) return;
    auto next = _listeners ? std::make_shared<std::vector<Listener>>(*_listeners)
                           : std::make_shared<std::vector<Listener>>();
    next->push_back(std::move(listener));
    _listeners = std::move(next);
}

void ClickEvent::RemoveAllListeners() {
    _listeners.reset();
}

void ClickEvent::Invoke() {
    // Holding this list keeps it alive and unchanged whatever the listeners do.
    const std::shared_ptr<const std::vector<Listener>> calls = _listeners;
    if (!calls) return;
    for (const Listener& l : *calls) l();
}

}  // namespace engine
