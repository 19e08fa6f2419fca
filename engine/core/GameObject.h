// GameObject: a named thing in the scene with a tag, a layer, an active flag, a Transform and a
// list of components. Objects are owned by the Scene; code holds them through Ref<GameObject>
// (or raw pointers within one frame).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;
class Scene;

class GameObject final : public Object {
public:
    // Creates an empty, active object at the scene root of the running scene.
    static GameObject* Create(const std::string& name = "GameObject");
    // An object outside every scene, never woken: the data loader's stand-in for an object of
    // a template while it reads the template's references (it needs no running scene).
    static std::unique_ptr<GameObject> CreateDetached(const std::string& name);
    ~GameObject() override;

    // -- identity
    std::string name;
    const std::string& tag() const { return _tag; }
    void SetTag(const std::string& tag) { _tag = tag; }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);  // 0..31
    // Goes up by one at every layer change of any object: the physics world keeps its objects'
    // layers and reads them again only when this moved since it last looked.
    static uint64_t layerChanges() { return s_layerChanges; }

    // -- activation
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Switches the own active flag; behaviours of every object whose effective state changes
    // get OnEnable or OnDisable (and Awake on first activation); deactivation stops their
    // coroutines.
    void SetActive(bool active);

    // -- components
    Transform* transform() { return &_transform; }
    const Transform* transform() const { return &_transform; }

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_same_v<T, Transform>, "every GameObject already has a Transform");
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned), UpdateFlagsOf<T>());
        return raw;
    }
    // Adds a component made elsewhere (the data loader's factories); `updateFlags` says which
    // per-frame callbacks the type overrides (see UpdateFlagsOf).
    Component* AddComponent(std::unique_ptr<Component> component, unsigned updateFlags);

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&_transform);
        } else {
            for (const auto& c : _components)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || _activeInHierarchy)
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || _activeInHierarchy) GetComponents(out);
        for (Transform* child : _transform.children())
            child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // -- scene-wide lookups (active objects only, in creation order)
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static void FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out);

    // Per-frame callbacks a behaviour type overrides, found at compile time: a member
    // declared in T (or a base between T and Behaviour) has a pointer type naming that class.
    enum UpdateFlag : unsigned { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    template <class T>
    static constexpr unsigned UpdateFlagsOf();

    bool markedForDestroy() const { return _markedForDestroy; }
    uint64_t creationIndex() const { return _creationIndex; }

private:
    friend class Scene;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject();
    void Attach(std::unique_ptr<Component> c, unsigned updateFlags);

    static inline uint64_t s_layerChanges = 0;

    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _markedForDestroy = false;
    bool _keepOnLoad = false;
    bool _wakePending = false;  // created in a construction batch, not woken yet (Scene)
    uint64_t _creationIndex = 0;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;  // Transform is not in this list
};

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(Object* object);
inline void Destroy(GameObject* object) {
    Destroy(static_cast<Object*>(object));
}
// Keeps an object's root alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
constexpr unsigned GameObject::UpdateFlagsOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        unsigned f = 0;
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) f |= kUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) f |= kLateUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) f |= kFixedUpdate;
        return f;
    }
}
}  // namespace engine
