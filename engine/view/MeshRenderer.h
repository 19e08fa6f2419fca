// MeshRenderer: draws the object's MeshFilter mesh with a material, lit by the scene's light.
//
// `sharedMaterial` is the material asset ("materials/Hero" in data), shared with every other
// renderer that names it; material() gives this renderer its own copy on first access, as
// scripts that recolour one object expect. `color` tints this object only and keeps it in
// the same instanced batch as the other objects with its mesh and material. A `silhouette`
// colour with some alpha shows the object as a flat see-through shape wherever something
// else stands in front of it (the hero behind big enemies).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/view/Material.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Behaviour {
public:
    AssetRef<Material> sharedMaterial;  // "material" in data; none draws the default material
    Color color = colors::white;        // per-object tint, multiplied with the material's
    bool castShadows = true;
    Color silhouette{0.0f, 0.0f, 0.0f, 0.0f};  // where hidden; alpha 0: not shown

    MeshRenderer();
    ~MeshRenderer() override;

    void Fields(FieldVisitor& v) override;

    // This renderer's own material, copied from the shared one on first access.
    Material* material();
    void SetSharedMaterial(std::shared_ptr<Material> m);
    bool hasOwnMaterial() const { return _instance != nullptr; }
    // What is drawn: the own copy, else the shared material, else the default.
    const std::shared_ptr<Material>& drawnMaterial() const;
    // The filter on the same object (looked up once and remembered), or null.
    MeshFilter* filter();

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled renderer on an active object, in scene order.
    static const std::vector<MeshRenderer*>& enabledRenderers();

private:
    std::shared_ptr<Material> _instance;
    Ref<MeshFilter> _filter;
};

}  // namespace engine
