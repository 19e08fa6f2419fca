#include "engine/view/Light.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(Light)

namespace {
// Kept in the order lights were enabled: the first one is the sun.
std::vector<Light*>& List() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light::~Light() {
    Unlist();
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
    auto& list = List();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Light::OnDisable() {
    Unlist();
}

void Light::Unlist() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Light* Light::main() {
    return List().empty() ? nullptr : List().front();
}

const std::vector<Light*>& Light::enabledLights() {
    return List();
}

}  // namespace engine
