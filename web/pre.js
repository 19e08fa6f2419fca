// Runs inside the program's module before main: the data folder on IndexedDB, the places the
// program looks for its sounds and saves, and the sync that makes a save durable.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // Saves: $XDG_DATA_HOME/stormlane, an IDBFS folder read back from IndexedDB before main.
  ENV.XDG_DATA_HOME = "/data";
  ENV.STORMLANE_SOUNDS = "/sounds";
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("stormlane-saves");
  FS.syncfs(true, function (error) {
    if (error) console.warn("stormlane: saved data could not be read from IndexedDB", error);
    removeRunDependency("stormlane-saves");
  });
});

// Copies the data folder's changes to IndexedDB (one transaction per sync). A write during a
// sync asks for one more sync after it, so the last write always reaches IndexedDB.
(function () {
  let syncing = false;
  let again = false;
  function sync() {
    syncing = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.warn("stormlane: saving to IndexedDB failed", error);
      syncing = false;
      Module.savesPending = again;
      if (again) sync();
      else if (Module.onSaved) Module.onSaved();
    });
  }
  Module.stormlanePersist = function () {
    Module.savesPending = true;
    if (syncing) again = true;
    else sync();
  };
})();
