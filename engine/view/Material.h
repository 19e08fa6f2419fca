// Material: how a surface looks (data only, no GL): a base colour, a base texture in the slot
// "_BaseMap", an emission colour and how it blends. A material file under assets/materials/
// is one shared asset: changing it (SetTexture("_BaseMap", ...)) changes every object drawn
// with it; MeshRenderer::material() hands out a per-object copy instead.
//
// Texture paths name a PNG under assets/ ("textures/hero_white") or a texture the renderer
// makes itself ("generated/white", "generated/circle", "generated/ring", "generated/soft",
// "generated/edge", "generated/checker").
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/data/Fields.h"

namespace engine {

// How a surface is blended: drawn solid, see-through (alpha blending, drawn after the solid
// ones, far to near) or added light (glows, sparks).
enum class SurfaceType { Opaque, Transparent, Additive };

class Material : public DataAsset {
public:
    Color baseColor = colors::white;  // "_BaseColor": multiplies the texture
    AssetPath baseMap;                // "_BaseMap": the texture; none draws plain colour
    glm::vec2 tiling{1.0f, 1.0f};     // texture repeats across the surface
    Color emission = colors::black;   // "_EmissionColor": light of its own (rgb added)
    SurfaceType surface = SurfaceType::Opaque;
    bool unlit = false;        // ignores the light (effects, sky shapes)
    float rim = 0.35f;         // strength of the light rim that keeps silhouettes clear
    bool doubleSided = false;  // drawn from both sides (thin leaves, flags)

    Material() = default;
    Material(const Material& other) = default;

    void Fields(FieldVisitor& v) override;

    // -- named properties, as scripts set them
    // "_BaseMap" (also "_MainTex"); unknown names are ignored (false).
    bool SetTexture(std::string_view property, const AssetPath& texture);
    bool SetTexture(std::string_view property, const std::string& texture) {
        return SetTexture(property, AssetPath{texture});
    }
    AssetPath GetTexture(std::string_view property) const;
    // "_BaseColor" (also "_Color") and "_EmissionColor".
    bool SetColor(std::string_view property, const Color& c);
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    const Color& color() const { return baseColor; }
    void SetColor(const Color& c) { baseColor = c; }

    bool transparent() const { return surface != SurfaceType::Opaque; }

    // The material of objects that name none: white, lit, opaque.
    static const std::shared_ptr<Material>& Default();
};

}  // namespace engine

STORMLANE_ENUM(engine::SurfaceType, Opaque, Transparent, Additive)
