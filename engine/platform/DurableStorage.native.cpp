// Natively a completed atomic write is already durable.
#include "engine/platform/DurableStorage.h"

namespace engine {

void PersistWrites() {}

}  // namespace engine
