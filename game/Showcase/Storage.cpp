/*
 * Holds the model templates and publishes itself through a static pointer, set in Awake and
 * cleared on destruction.
 */
#include "game/Showcase/Storage.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(Storage)

Storage::~Storage() {
    // If a later Storage has taken over the pointer, destroying this one leaves it in place.
    if (_inst == this) _inst = nullptr;
}

void Storage::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("menuSnakeTemplates", menuSnakeTemplates);
    if (menuSnakeTemplates.empty())
        v.Reject("menuSnakeTemplates", "expected at least one character model template");
}

void Storage::Awake() {
    _inst = this;
}

engine::Prefab Storage::getMenuSnakeTemplate(int idx) const {
    if (idx >= 0 && idx < count()) return menuSnakeTemplates[size_t(idx)];
    // An empty list yields an empty Prefab.
    return menuSnakeTemplates.empty() ? engine::Prefab{} : menuSnakeTemplates.front();
}
