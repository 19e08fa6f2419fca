/*
 * Passes the particle drawing settings to a field visitor under their data names, after the fields
 * of the base class.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(ParticleSystemRenderer)

void ParticleSystemRenderer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("texture", texture);
    v.Field("additive", additive);
    v.Field("renderMode", renderMode);
    v.Field("lengthScale", lengthScale);
    v.Field("speedScale", speedScale);
    v.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
