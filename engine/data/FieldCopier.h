// FieldCopier: copies every data field of one object to another of the same type (Instantiate of
// a live object). Values are recorded from the source by one visitor and played into the copy
// by another, so lists, records, enums and asset handles copy like any other field.
//
// References go through `remap`: a target found in it (an object or component inside the copied
// hierarchy) is replaced by its copy; any other target is kept as it is.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/data/Fields.h"

namespace engine {

class FieldCopier {
public:
    using Remap = std::unordered_map<const Object*, Object*>;

    // `from` and `to` must be of the same dynamic type (their Fields lists match).
    template <class T>
    static void Copy(T& from, T& to, const Remap& remap = {}) {
        FieldCopier copier(remap);
        from.Fields(copier.recorder());
        to.Fields(copier.player());
    }

    explicit FieldCopier(const Remap& remap);
    ~FieldCopier();
    FieldVisitor& recorder();
    FieldVisitor& player();

private:
    struct Tape;
    std::unique_ptr<Tape> _tape;
};

}  // namespace engine
