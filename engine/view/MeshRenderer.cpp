#include "engine/view/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/view/MeshFilter.h"

namespace engine {

STORMLANE_COMPONENT(MeshRenderer)

namespace {
std::vector<MeshRenderer*>& List() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

MeshRenderer::~MeshRenderer() {
    Unlist();
}

void MeshRenderer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("material", sharedMaterial);
    v.Field("color", color);
    v.Field("castShadows", castShadows);
}

Material* MeshRenderer::material() {
    if (!_instance) {
        const std::shared_ptr<Material>& from =
            sharedMaterial ? sharedMaterial.asset : Material::Default();
        _instance = std::make_shared<Material>(*from);
        _instance->assetPath = from->assetPath + " (Instance)";
    }
    return _instance.get();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial.asset = std::move(m);
    _instance.reset();
}

const std::shared_ptr<Material>& MeshRenderer::drawnMaterial() const {
    if (_instance) return _instance;
    if (sharedMaterial) return sharedMaterial.asset;
    return Material::Default();
}

MeshFilter* MeshRenderer::filter() {
    MeshFilter* f = _filter.Get();
    if (!f) {
        f = GetComponent<MeshFilter>();
        _filter = f;
    }
    return f;
}

void MeshRenderer::OnEnable() {
    if (_listIndex >= 0) return;
    _listIndex = int(List().size());
    List().push_back(this);
}

void MeshRenderer::OnDisable() {
    Unlist();
}

void MeshRenderer::Unlist() {
    if (_listIndex < 0) return;
    auto& list = List();
    MeshRenderer* last = list.back();
    list[size_t(_listIndex)] = last;
    last->_listIndex = _listIndex;
    list.pop_back();
    _listIndex = -1;
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() {
    return List();
}

}  // namespace engine
