// HitFlash: the short flash of a mob that a hit lands on. Every mesh of the mob's model is
// tinted with `flashColor` for `flashSeconds` of game time, so that in a crowd the mob being
// hit stands out; the tints the model had come back afterwards.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/view/MeshRenderer.h"

class HitFlash : public engine::Behaviour {
public:
    engine::Color flashColor{2.6f, 2.6f, 2.6f, 1.0f};  // multiplies the material: above 1 brightens
    float flashSeconds = 0.09f;

    void Fields(engine::FieldVisitor& v) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Starts the flash again (a hit while flashing lengthens it).
    void Flash();
    bool flashing() const { return _left > 0.0f; }

private:
    void Restore();

    std::vector<engine::MeshRenderer*> _renderers;  // the model's, found once at creation
    std::vector<engine::Color> _tints;              // their own tints, restored after a flash
    float _left = 0.0f;
};
