// Storage: the character models of the character showcase, one per scene, found through
// Storage::Instance().
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/Fields.h"

class Storage : public engine::Behaviour {
public:
    std::vector<engine::Prefab> menuSnakeTemplates;  // the character model templates

    ~Storage() override;
    void Fields(engine::FieldVisitor& v) override;

    // -- creation: becomes the instance
    void Awake() override;

    // The instance made last; null when there is none (or it was destroyed).
    static Storage* Instance() { return _inst; }

    // The template at `idx`, or the first one when `idx` is out of range.
    engine::Prefab getMenuSnakeTemplate(int idx) const;
    int count() const { return int(menuSnakeTemplates.size()); }

private:
    static inline Storage* _inst = nullptr;
};
