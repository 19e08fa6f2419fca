/*
 * Keeps enabled sprites findable through EnabledComponents: OnEnable joins the shared list,
 * OnDisable leaves it, and enabledSprites returns it by reference.
 */
#include "engine/view/SpriteRenderer.h"

#include "engine/core/EnabledComponents.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(SpriteRenderer)

SpriteRenderer::~SpriteRenderer() {
    // Leaves on destruction as well, so the shared list does not keep a pointer to a dead sprite.
    EnabledComponents::Leave(this);
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("size", size);
    v.Field("sortingOrder", sortingOrder);
    v.Field("billboard", billboard);
    v.Field("additive", additive);
}

void SpriteRenderer::OnEnable() {
    EnabledComponents::Join(this);
}

void SpriteRenderer::OnDisable() {
    EnabledComponents::Leave(this);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::enabledSprites() {
    return EnabledComponents::Of<SpriteRenderer>();
}

}  // namespace engine
