// The browser build keeps the data folder in memory, mounted over IndexedDB (IDBFS). Each commit
// starts a copy of the changed files into IndexedDB, which writes them in one IndexedDB
// transaction; SQLite's rollback journal is gone by then, so what lands is always a committed
// state. Copies never overlap: one asked for while another runs follows it. The page counts the
// finished copies (Module.hsStoreFlushes) and the ones still to do (Module.hsStoreDirty).

#include "platform/prefs/StoreFlush.h"

#include <emscripten.h>

namespace hs {

namespace {

EM_JS(void, hs_store_flush, (), {
  if (typeof FS === "undefined" || !FS.syncfs) return;
  Module.hsStoreFlushes = Module.hsStoreFlushes || 0;
  if (Module.hsStoreSyncing) { Module.hsStoreDirty = true; return; }
  var run = function() {
    Module.hsStoreSyncing = true;
    Module.hsStoreDirty = false;
    FS.syncfs(false, function(error) {
      Module.hsStoreSyncing = false;
      if (error) console.error("hornstorm: the progress could not be written to IndexedDB: " + error);
      else Module.hsStoreFlushes++;
      if (Module.hsStoreDirty) run();
    });
  };
  run();
});

}  // namespace

void flushStore() { hs_store_flush(); }

}  // namespace hs
