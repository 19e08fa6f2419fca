#include "engine/view/RenderSettings.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(RenderSettings)

namespace {
std::vector<RenderSettings*>& List() {
    static std::vector<RenderSettings*> list;
    return list;
}
}  // namespace

RenderSettings::~RenderSettings() {
    Unlist();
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
    auto& list = List();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void RenderSettings::OnDisable() {
    Unlist();
}

void RenderSettings::Unlist() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

RenderSettings* RenderSettings::active() {
    return List().empty() ? nullptr : List().front();
}

}  // namespace engine
