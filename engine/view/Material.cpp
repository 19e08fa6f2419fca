/*
 * Holds a surface's values and lets scripts reach three of them by property name. The small name
 * tests map a name or its alias to a field, and the setters, getters and HasProperty() all decide
 * through them, so a new alias belongs there.
 */
#include "engine/view/Material.h"

#include "engine/data/DataAssetRegistry.h"

namespace engine {

STORMLANE_DATA_ASSET(Material)

namespace {
bool IsBaseMap(std::string_view p) {
    return p == "_BaseMap" || p == "_MainTex";
}
bool IsBaseColor(std::string_view p) {
    return p == "_BaseColor" || p == "_Color";
}
bool IsEmission(std::string_view p) {
    return p == "_EmissionColor";
}
}  // namespace

void Material::Fields(FieldVisitor& v) {
    v.Field("baseColor", baseColor);
    v.Field("baseMap", baseMap);
    v.Field("tiling", tiling);
    v.Field("emission", emission);
    v.Field("surface", surface);
    v.Field("unlit", unlit);
    v.Field("rim", rim);
    v.Field("doubleSided", doubleSided);
}

bool Material::SetTexture(std::string_view property, const AssetPath& texture) {
    if (!IsBaseMap(property)) return false;
    baseMap = texture;
    return true;
}

AssetPath Material::GetTexture(std::string_view property) const {
    return IsBaseMap(property) ? baseMap : AssetPath{};
}

bool Material::SetColor(std::string_view property, const Color& c) {
    if (IsBaseColor(property)) {
        baseColor = c;
        return true;
    }
    if (IsEmission(property)) {
        emission = c;
        return true;
    }
    return false;
}

Color Material::GetColor(std::string_view property) const {
    if (IsBaseColor(property)) return baseColor;
    if (IsEmission(property)) return emission;
    // Black is also the default emission, so this result cannot tell an unknown name from a black
    // colour; HasProperty() can.
    return colors::black;
}

bool Material::HasProperty(std::string_view property) const {
    return IsBaseMap(property) || IsBaseColor(property) || IsEmission(property);
}

const std::shared_ptr<Material>& Material::Default() {
    // Built once and shared, so a change made through this pointer shows on every object without a
    // material. MeshRenderer::material() copies it before handing it out.
    static const std::shared_ptr<Material> m = [] {
        auto d = std::make_shared<Material>();
        d->assetPath = "default";
        return d;
    }();
    return m;
}

}  // namespace engine
