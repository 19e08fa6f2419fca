/*
 * Decides which material and which MeshFilter an object is drawn with, and keeps the renderer in
 * the list of enabled ones. An own material copy made by material() takes precedence until
 * SetSharedMaterial drops it.
 */
#include "engine/view/MeshRenderer.h"

#include "engine/core/EnabledComponents.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/view/MeshFilter.h"

namespace engine {

STORMLANE_COMPONENT(MeshRenderer)

MeshRenderer::MeshRenderer() {
    // Paired with the Forget in the destructor.
    EnabledComponents::Expect<MeshRenderer>();
}

MeshRenderer::~MeshRenderer() {
    EnabledComponents::Leave(this);
    EnabledComponents::Forget<MeshRenderer>();
}

void MeshRenderer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("material", sharedMaterial);
    v.Field("color", color);
    v.Field("castShadows", castShadows);
    v.Field("silhouette", silhouette);
}

Material* MeshRenderer::material() {
    if (!_instance) {
        const std::shared_ptr<Material>& from =
            sharedMaterial ? sharedMaterial.asset : Material::Default();
        // From here on the copy is independent: later changes to the shared asset no longer reach
        // this renderer.
        _instance = std::make_shared<Material>(*from);
        _instance->assetPath = from->assetPath + " (Instance)";
    }
    return _instance.get();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial.asset = std::move(m);
    // Without this drawnMaterial() would go on returning the old copy. Pointers obtained from
    // material() must not be kept across this call.
    _instance.reset();
}

// Reads without creating a copy, so drawing leaves the material shared.
const std::shared_ptr<Material>& MeshRenderer::drawnMaterial() const {
    if (_instance) return _instance;
    if (sharedMaterial) return sharedMaterial.asset;
    return Material::Default();
}

MeshFilter* MeshRenderer::filter() {
    MeshFilter* f = _filter.Get();
    // Only a found filter is remembered; after a null result the next call searches again and
    // picks up one added since.
    if (!f) {
        f = GetComponent<MeshFilter>();
        _filter = f;
    }
    return f;
}

void MeshRenderer::OnEnable() {
    EnabledComponents::Join(this);
}

void MeshRenderer::OnDisable() {
    EnabledComponents::Leave(this);
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() {
    return EnabledComponents::Of<MeshRenderer>();
}

}  // namespace engine
