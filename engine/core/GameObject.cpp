/*
 * Builds game objects, attaches components to them and finds them by name or tag. Activation,
 * attachment and destruction change or pass on state here and leave the consequences to the
 * running Runtime's scene, so these calls need a current Runtime. Detached objects are made
 * without one.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject() {
    _transform._gameObject = this;
}

GameObject::~GameObject() {
    // Components go before the transform they may refer to.
    _components.clear();
}

GameObject* GameObject::Create(const std::string& name) {
    return Runtime::Current().scene().NewObject(name);
}

std::unique_ptr<GameObject> GameObject::CreateDetached(const std::string& name) {
    // The constructor is private, so make_unique cannot call it.
    auto go = std::unique_ptr<GameObject>(new GameObject());
    go->name = name;
    return go;
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are numbered 0 to 31");
    // Setting the same layer again leaves the counter alone, so readers that compare it do not
    // reread layers for nothing.
    if (layer != _layer) ++s_layerChanges;
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Stored before the scene is told, so that RefreshActivation sees the new flag.
    _activeSelf = active;
    Runtime::Current().scene().RefreshActivation(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, unsigned updateFlags) {
    Component* raw = component.get();
    Attach(std::move(component), updateFlags);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned updateFlags) {
    // The reference stays valid after the move below, which transfers ownership without relocating
    // the component.
    Component& ref = *c;
    ref._gameObject = this;
    _components.push_back(std::move(c));
    Runtime::Current().scene().OnComponentAttached(*this, ref, updateFlags);
}

GameObject* GameObject::Find(const std::string& name) {
    for (const auto& o : Runtime::Current().scene().objects())
        if (o->_activeInHierarchy && !o->_markedForDestroy && o->name == name) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (const auto& o : Runtime::Current().scene().objects())
        if (o->_activeInHierarchy && !o->_markedForDestroy && o->_tag == tag) return o.get();
    return nullptr;
}

void GameObject::FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) {
    for (const auto& o : Runtime::Current().scene().objects())
        if (o->_activeInHierarchy && !o->_markedForDestroy && o->_tag == tag)
            out.push_back(o.get());
}

// Works only after Attach has set _gameObject, so not yet in a component's constructor.
Transform* Component::transform() const {
    return _gameObject->transform();
}
bool Component::CompareTag(const std::string& tag) const {
    return _gameObject->CompareTag(tag);
}

void Destroy(Object* object) {
    if (object) Runtime::Current().scene().MarkForDestroy(*object);
}

void DontDestroyOnLoad(GameObject* object) {
    // The flag goes on the root, so passing a child keeps its whole tree.
    if (object) object->transform()->root()->gameObject()->_keepOnLoad = true;
}

}  // namespace engine
