// SpriteRenderer: a textured quad in the world (a ground marker, a decal, a flat effect),
// tinted by `color`, whose alpha tweens animate. The quad lies in the object's local XY
// plane, `size` units across, facing -Z; lay it on the ground by turning the object 90
// degrees about X. Sprites blend over the scene, far ones first, then by `sortingOrder`.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/data/Fields.h"

namespace engine {

class SpriteRenderer : public Behaviour {
public:
    AssetPath sprite;             // texture path ("sprites/circle", "generated/ring")
    Color color = colors::white;  // tint; its alpha fades the sprite
    glm::vec2 size{1.0f, 1.0f};   // world units before the object's scale
    int sortingOrder = 0;         // higher draws later (on top) among sprites
    bool billboard = false;       // turn to face the camera
    bool additive = false;        // adds light instead of covering (glows)

    ~SpriteRenderer() override;
    void Fields(FieldVisitor& v) override;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled sprite on an active object (order is not meaningful).
    static const std::vector<SpriteRenderer*>& enabledSprites();
};

}  // namespace engine
