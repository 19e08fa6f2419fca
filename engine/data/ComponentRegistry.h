// ComponentRegistry: component types by name, so data files can say { "type": "OrcMob" }.
//
//   STORMLANE_COMPONENT(OrcMob)                        // in OrcMob.cpp
//   STORMLANE_COMPONENT_NAMED(Orvel::Toolkit::X, "X")  // namespaced types
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace engine {

class ComponentRegistry {
public:
    using AddFunction = Component* (*)(GameObject&);
    // A detached instance (no object, no scene): the data loader reads fields into one to
    // validate a template before anything is created. Component constructors therefore must
    // not touch the scene.
    using MakeFunction = std::unique_ptr<Component> (*)();
    struct Entry {
        std::string name;
        AddFunction add;
        MakeFunction make = nullptr;
    };
    static void Register(const char* name, AddFunction add, MakeFunction make = nullptr);
    // The entry for a type name, or null.
    static const Entry* Find(std::string_view name);
    // Every registered name, sorted (for messages).
    static std::vector<std::string> Names();
};

template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(const char* name) {
        TypeName<T>::value = name;
        ComponentRegistry::Register(
            name,
            [](GameObject& go) -> Component* {
                T* c = go.AddComponent<T>();
                c->SetTypeName(TypeName<T>::value);
                return c;
            },
            []() -> std::unique_ptr<Component> {
                auto c = std::make_unique<T>();
                c->SetTypeName(TypeName<T>::value);
                return c;
            });
    }
};

#define STORMLANE_CONCAT_INNER(a, b) a##b
#define STORMLANE_CONCAT(a, b) STORMLANE_CONCAT_INNER(a, b)
#define STORMLANE_COMPONENT_NAMED(Type, Name)                                                     \
    static const ::engine::ComponentRegistration<Type> STORMLANE_CONCAT(s_componentRegistration_, \
                                                                        __LINE__){Name};
#define STORMLANE_COMPONENT(Type) STORMLANE_COMPONENT_NAMED(Type, #Type)

}  // namespace engine
