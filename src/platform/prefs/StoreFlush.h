#pragma once
// After a commit: makes it outlast the program. On the desktop SQLite's own sync already has;
// in the browser the files live in memory and are copied into IndexedDB (see StoreFlushWeb.cpp).

namespace hs {

void flushStore();

}  // namespace hs
