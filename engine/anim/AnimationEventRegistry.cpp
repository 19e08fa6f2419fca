/*
 * Appends registrations to one shared list, which lookups by operation name scan from front to
 * back.
 */
#include "engine/anim/AnimationEventRegistry.h"

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

namespace {
// Built on first use, because registrations run during static initialisation, whose order across
// source files is not fixed.
std::vector<AnimationEventRegistry::Entry>& Entries() {
    static std::vector<AnimationEventRegistry::Entry> entries;
    return entries;
}
}  // namespace

void AnimationEventRegistry::Register(const Entry& entry) {
    Entries().push_back(entry);
}

AnimationEventRegistry::Invoke AnimationEventRegistry::Find(const Behaviour& behaviour,
                                                            std::string_view name) {
    Invoke inherited = nullptr;
    for (const Entry& e : Entries()) {
        if (name != e.operation) continue;
        if (*e.type == typeid(behaviour)) return e.invoke;
        // Remembered rather than returned, since an exact type match may come later in the list;
        // among several base types, the one registered first wins.
        if (!inherited && e.accepts(behaviour)) inherited = e.invoke;
    }
    return inherited;
}

std::string AnimationEventRegistry::TypesAnswering(std::string_view name) {
    std::string list;
    for (const Entry& e : Entries())
        if (name == e.operation) list += (list.empty() ? "" : ", ") + std::string(e.typeName);
    return list;
}

}  // namespace engine
