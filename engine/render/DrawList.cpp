/*
 * Groups quads into batches as they arrive; each batch is a range of the quads list, so quads must
 * be appended through AddQuad in drawing order.
 */
#include "engine/render/DrawList.h"

#include "engine/render/TextureNames.h"

namespace engine {

void DrawList::Clear() {
    instances.clear();
    opaque.clear();
    transparent.clear();
    silhouettes.clear();
    quads.clear();
    quadBatches.clear();
}

void DrawList::AddQuad(QuadLayer layer, QuadBlend blend, uint32_t texture, const QuadInstance& q) {
    const bool plain = texture == TextureNames::kWhite && q.params.x == 0.0f;
    QuadBatch* last = quadBatches.empty() ? nullptr : &quadBatches.back();
    const bool joins = last && last->layer == layer && last->blend == blend &&
                       (plain || last->texture == texture || last->plainOnly);
    if (!joins) {
        QuadBatch b;
        b.layer = layer;
        b.blend = blend;
        b.texture = texture;
        b.plainOnly = plain;
        b.first = uint32_t(quads.size());
        quadBatches.push_back(b);
    } else if (!plain && last->plainOnly) {
        // A batch of plain quads takes the first real texture that joins: plain, texture 7, plain
        // is one batch with texture 7, while texture 8 next starts another.
        last->texture = texture;
        last->plainOnly = false;
    }
    quads.push_back(q);
    // Mode 3 keeps the quad plain even if its batch has, or later takes, another texture.
    if (plain) quads.back().params.x = 3.0f;
    ++quadBatches.back().count;
}

int DrawList::expectedDrawCalls() const {
    // Each silhouette batch counts as two calls.
    int calls =
        int(opaque.size() + transparent.size() + quadBatches.size() + 2 * silhouettes.size());
    if (lighting.shadows)
        for (const MeshBatch& b : opaque)
            if (b.castShadows) ++calls;
    return calls;
}

}  // namespace engine
