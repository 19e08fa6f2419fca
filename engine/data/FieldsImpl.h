// Template parts of Fields.h that need the object model.
#pragma once

#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

// The registered name of a type (set by STORMLANE_COMPONENT / STORMLANE_DATA_ASSET).
template <class T>
struct TypeName {
    static inline const char* value = nullptr;
};
template <>
struct TypeName<GameObject> {
    static inline const char* value = "GameObject";
};
template <>
struct TypeName<Transform> {
    static inline const char* value = "Transform";
};

template <class T>
const char* FieldVisitor::TypeNameOf() {
    return TypeName<T>::value ? TypeName<T>::value : typeid(T).name();
}

template <class T>
Object* FieldVisitor::PickFrom(GameObject& go) {
    if constexpr (std::is_same_v<T, GameObject>)
        return &go;
    else
        return go.GetComponent<T>();
}

}  // namespace engine
