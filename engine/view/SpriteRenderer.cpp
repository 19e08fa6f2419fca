#include "engine/view/SpriteRenderer.h"

#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(SpriteRenderer)

namespace {
std::vector<SpriteRenderer*>& List() {
    static std::vector<SpriteRenderer*> list;
    return list;
}
}  // namespace

SpriteRenderer::~SpriteRenderer() {
    Unlist();
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("size", size);
    v.Field("sortingOrder", sortingOrder);
    v.Field("billboard", billboard);
    v.Field("additive", additive);
}

void SpriteRenderer::OnEnable() {
    if (_listIndex >= 0) return;
    _listIndex = int(List().size());
    List().push_back(this);
}

void SpriteRenderer::OnDisable() {
    Unlist();
}

void SpriteRenderer::Unlist() {
    if (_listIndex < 0) return;
    auto& list = List();
    SpriteRenderer* last = list.back();
    list[size_t(_listIndex)] = last;
    last->_listIndex = _listIndex;
    list.pop_back();
    _listIndex = -1;
}

const std::vector<SpriteRenderer*>& SpriteRenderer::enabledSprites() {
    return List();
}

}  // namespace engine
