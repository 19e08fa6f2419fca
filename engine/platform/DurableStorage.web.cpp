// In the browser the data folder is emscripten's IDBFS: the page's stormlanePersist (web/pre.js)
// copies the folder's changes to IndexedDB, one sync at a time.
#include <emscripten.h>

#include "engine/platform/DurableStorage.h"

namespace engine {

void PersistWrites() {
    // clang-format off
    EM_ASM({ if (Module.stormlanePersist) Module.stormlanePersist(); });
    // clang-format on
}

}  // namespace engine
