/*
 * Enabled settings join the EnabledComponents list and leave it on disable or destruction, and
 * active() returns the first entry. Fields() handles the base class's fields before the ambient
 * and fog values.
 */
#include "engine/view/RenderSettings.h"

#include "engine/core/EnabledComponents.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(RenderSettings)

RenderSettings::~RenderSettings() {
    EnabledComponents::Leave(this);
}

void RenderSettings::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("ambientColor", ambientColor);
    v.Field("ambientGroundColor", ambientGroundColor);
    v.Field("fogColor", fogColor);
    v.Field("fogStart", fogStart);
    v.Field("fogEnd", fogEnd);
}

void RenderSettings::OnEnable() {
    EnabledComponents::Join(this);
}

void RenderSettings::OnDisable() {
    EnabledComponents::Leave(this);
}

RenderSettings* RenderSettings::active() {
    // Ask again instead of keeping the pointer: enabling, disabling or destroying a component can
    // change which one is first.
    return EnabledComponents::First<RenderSettings>();
}

}  // namespace engine
