#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    instances.clear();
    opaque.clear();
    transparent.clear();
    quads.clear();
    quadBatches.clear();
}

void DrawList::AddQuad(QuadLayer layer, QuadBlend blend, uint32_t texture, const QuadInstance& q) {
    if (quadBatches.empty() || quadBatches.back().layer != layer ||
        quadBatches.back().blend != blend || quadBatches.back().texture != texture) {
        QuadBatch b;
        b.layer = layer;
        b.blend = blend;
        b.texture = texture;
        b.first = uint32_t(quads.size());
        quadBatches.push_back(b);
    }
    quads.push_back(q);
    ++quadBatches.back().count;
}

int DrawList::expectedDrawCalls() const {
    int calls = int(opaque.size() + transparent.size() + quadBatches.size());
    if (lighting.shadows)
        for (const MeshBatch& b : opaque)
            if (b.castShadows) ++calls;
    return calls;
}

}  // namespace engine
