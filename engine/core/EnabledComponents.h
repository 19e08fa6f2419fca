// EnabledComponents: the enabled components of each kind, in scene order, owned by the running
// Runtime (so every test's or run's Runtime starts with none). It is the one way the engine
// keeps "every enabled X": mesh renderers, sprites, lights, render settings, cameras,
// canvases, animators, particle systems; game code can list its own kinds the same way.
//
//   void Light::OnEnable()  { EnabledComponents::Join(this); }
//   void Light::OnDisable() { EnabledComponents::Leave(this); }
//   Light::~Light()         { EnabledComponents::Leave(this); }  // destroyed while enabled
//
//   for (Light* l : EnabledComponents::Of<Light>()) ...           // scene order
//   EnabledComponents::List<Animator>().Walk([](Animator& a) {...}); // changes mid-walk are safe
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/OrderedComponentList.h"
#include "engine/core/Runtime.h"

namespace engine {

class EnabledComponents {
public:
    // The running Runtime's list of enabled T, made on first use.
    template <class T>
    static OrderedComponentList<T>& List() {
        return List<T>(Runtime::Current());
    }
    template <class T>
    static OrderedComponentList<T>& List(Runtime& rt) {
        const std::size_t kind = KindOf<T>();
        if (auto* list = rt.enabledList(kind)) return static_cast<OrderedComponentList<T>&>(*list);
        auto made = std::make_unique<OrderedComponentList<T>>();
        auto& list = *made;
        rt.SetEnabledList(kind, std::move(made));
        return list;
    }
    // The enabled T in scene order.
    template <class T>
    static const std::vector<T*>& Of() {
        return List<T>().items();
    }
    // The first enabled T in scene order, or null.
    template <class T>
    static T* First() {
        return List<T>().first();
    }

    template <class T>
    static void Join(T* component) {
        List<T>().Add(component);
    }
    // For kinds that come and go in play (pooled objects): called from the constructor and
    // the destructor, they keep the list's capacity at the number of components in existence.
    template <class T>
    static void Expect() {
        if (Runtime::HasCurrent()) List<T>().Expect();
    }
    template <class T>
    static void Forget() {
        if (!Runtime::HasCurrent()) return;
        if (auto* list = Runtime::Current().enabledList(KindOf<T>()))
            static_cast<OrderedComponentList<T>*>(list)->Forget();
    }
    // Safe from destructors: without a running Runtime, or with no list made yet, nothing to do.
    template <class T>
    static void Leave(T* component) {
        if (!Runtime::HasCurrent()) return;
        if (auto* list = Runtime::Current().enabledList(KindOf<T>()))
            static_cast<OrderedComponentList<T>*>(list)->Remove(component);
    }

private:
    // A small number per kind, the index of its list in every Runtime.
    static std::size_t NextKind();
    template <class T>
    static std::size_t KindOf() {
        static const std::size_t kind = NextKind();
        return kind;
    }
};

}  // namespace engine
