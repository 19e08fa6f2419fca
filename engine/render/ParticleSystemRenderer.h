// ParticleSystemRenderer: how a ParticleSystem on the same object is drawn: the texture of
// each particle, its blending (see-through or added light), and its shape on screen:
// facing the camera, stretched along its motion (sparks, streaks), or lying flat (shock
// rings on the ground). A system without one draws soft round particles facing the camera.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Fields.h"

namespace engine {

enum class ParticleRenderMode { Billboard, Stretched, Horizontal };

class ParticleSystemRenderer : public Behaviour {
public:
    AssetPath texture{"generated/soft"};
    bool additive = false;  // adds light (sparks, glows)
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 2.0f;  // stretched: length per size
    float speedScale = 0.05f;  // stretched: length per unit of speed
    int sortingOrder = 0;      // higher draws later among world quads

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine

STORMLANE_ENUM(engine::ParticleRenderMode, Billboard, Stretched, Horizontal)
