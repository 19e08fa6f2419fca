/*
 * Numbers component kinds from 0 up, one index per call.
 */
#include "engine/core/EnabledComponents.h"

namespace engine {

std::size_t EnabledComponents::NextKind() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace engine
