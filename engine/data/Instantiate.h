// Instantiate: creating copies of object templates and of live objects.
//
// A copy is made inside one construction batch: every object and component of it exists, with
// its data fields set and its references resolved, before the first Awake/OnEnable runs.
// References that point inside the copied hierarchy lead to the copy; references to objects
// outside it are kept. Fields not listed as data start from their declared defaults. Copies
// keep the names of their originals.
//
// Placement, as scripts expect it:
//   Instantiate(x)                       template: at its own position and rotation;
//                                        live object: at the original's world placement
//   Instantiate(x, parent)               under `parent`, keeping the local values
//   Instantiate(x, position, parent)     at that world position, the template's own rotation
//   Instantiate(x, position, rotation, parent)   at that world position and rotation
#pragma once

#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace engine {

class TemplateData;

// -- from a template (the root GameObject; null for an empty Prefab)
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

// -- from a live object: its hierarchy, with every data field copied (null for null)
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const glm::vec3& position,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

// Copies a component's whole object and returns the copy's matching component.
Component* InstantiateComponent(Component* original, Transform* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> &&
    (!std::is_same_v<T, Component>)T* Instantiate(T* original, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, parent));
}

// Creates every object of a template or scene in the current scene (the caller holds the
// construction batch) under `parent`, and returns the first (a template's root; null for no
// objects). Used by Instantiate and by scene loading; names are kept as the data gives them.
GameObject* CreateObjects(const TemplateData& data, Transform* parent);

}  // namespace engine
