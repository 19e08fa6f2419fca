/*
 * Flash tints the renderers and sets a countdown that Update runs down in game time; time left
 * above zero means the tint is on.
 */
#include "game/Mobs/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(HitFlash)

void HitFlash::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("flashColor", flashColor);
    v.Field("flashSeconds", flashSeconds);
}

// The model's renderers live as long as the mob (pooled, never destroyed apart from it).
void HitFlash::Awake() {
    gameObject()->GetComponentsInChildren<engine::MeshRenderer>(_renderers, true);
    _tints.reserve(_renderers.size());
    for (engine::MeshRenderer* r : _renderers) _tints.push_back(r->color);
}

void HitFlash::Flash() {
    if (_left <= 0.0f)
        for (engine::MeshRenderer* r : _renderers) r->color = flashColor;
    _left = flashSeconds;
}

void HitFlash::Update() {
    if (_left <= 0.0f) return;
    _left -= engine::Time::deltaTime();
    if (_left <= 0.0f) Restore();
}

void HitFlash::OnDisable() {
    // A mob switched off mid-flash gets no further Update, so without this its next life would
    // start still tinted.
    if (_left > 0.0f) Restore();
}

void HitFlash::Restore() {
    _left = 0.0f;
    // Awake filled both lists in the same order, so one index pairs a renderer with its own tint.
    for (size_t i = 0; i < _renderers.size(); ++i) _renderers[i]->color = _tints[i];
}
