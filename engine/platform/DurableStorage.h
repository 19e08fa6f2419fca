// DurableStorage: makes files just written survive the program. Natively a completed write
// (fsync, rename, the folder's fsync: engine/platform/AtomicFile.h) already is on disk, so this
// does nothing. In a browser the files live in memory over IndexedDB: this starts copying what
// changed to IndexedDB, in one transaction, so a save is there whole or not at all.
#pragma once

namespace engine {

void PersistWrites();

}  // namespace engine
