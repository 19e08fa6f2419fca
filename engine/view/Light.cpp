/*
 * An enabled light joins the EnabledComponents list and leaves it on disable or destruction;
 * main() and enabledLights() read that list, and Fields() ties the settings to their data keys.
 */
#include "engine/view/Light.h"

#include "engine/core/EnabledComponents.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(Light)

Light::~Light() {
    // Does not rely on OnDisable() having run: a destroyed light must not stay on the list as a
    // dangling pointer.
    EnabledComponents::Leave(this);
}

void Light::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("lightType", type);  // "type" is the component's own key in data
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("shadows", shadows);
    v.Field("shadowStrength", shadowStrength);
}

void Light::OnEnable() {
    EnabledComponents::Join(this);
}

void Light::OnDisable() {
    EnabledComponents::Leave(this);
}

Light* Light::main() {
    return EnabledComponents::First<Light>();
}

const std::vector<Light*>& Light::enabledLights() {
    return EnabledComponents::Of<Light>();
}

}  // namespace engine
