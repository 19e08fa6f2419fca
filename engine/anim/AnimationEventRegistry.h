// AnimationEventRegistry: the operations behaviours answer to animation events. A behaviour
// type lists each operation once, next to its STORMLANE_COMPONENT line:
//
//   STORMLANE_COMPONENT(OrcMob)
//   STORMLANE_ANIMATION_EVENT(OrcMob, AttackHandler)      // "call": "AttackHandler"
//   STORMLANE_ANIMATION_EVENT_NAMED(Hero, OnStep, "Step") // a different name in the data
//
// The operation is a public member function taking nothing and returning nothing. A type
// answers the operations of its base types too. An animator binds its controller's event
// names to the behaviours on its object when it wakes, and reports names that nothing answers.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Behaviour;

class AnimationEventRegistry {
public:
    using Invoke = void (*)(Behaviour&);
    struct Entry {
        const char* operation;  // the name events call
        const char* typeName;   // for messages
        const std::type_info* type;
        bool (*accepts)(const Behaviour&);  // is the behaviour of this type (or derived)?
        Invoke invoke;
    };

    static void Register(const Entry& entry);
    // How `behaviour` answers the operation `name`, or null. An entry made for the behaviour's
    // own type wins over one of a base type.
    static Invoke Find(const Behaviour& behaviour, std::string_view name);
    // The types that answer `name`, comma separated ("" when none), for messages.
    static std::string TypesAnswering(std::string_view name);
};

template <class T, void (T::*Method)()>
struct AnimationEventRegistration {
    AnimationEventRegistration(const char* operation, const char* typeName) {
        AnimationEventRegistry::Register(
            {operation, typeName, &typeid(T),
             [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; },
             [](Behaviour& b) { (static_cast<T&>(b).*Method)(); }});
    }
};

#define STORMLANE_ANIM_CONCAT_INNER(a, b) a##b
#define STORMLANE_ANIM_CONCAT(a, b) STORMLANE_ANIM_CONCAT_INNER(a, b)
#define STORMLANE_ANIMATION_EVENT_NAMED(Type, Method, Name)                                       \
    static const ::engine::AnimationEventRegistration<Type, &Type::Method> STORMLANE_ANIM_CONCAT( \
        s_animationEvent_, __LINE__){Name, #Type};
#define STORMLANE_ANIMATION_EVENT(Type, Method) \
    STORMLANE_ANIMATION_EVENT_NAMED(Type, Method, #Method)

}  // namespace engine
