// The browser build: the page takes a Web Lock named after the store before the game starts
// (index.html), because the browser only grants locks asynchronously. Another tab of the game on
// the same store holds it for as long as that tab is open; this one then gets the desktop's
// refusal, and the page shows it.

#include "platform/prefs/DataFolderLock.h"

#include <emscripten.h>

namespace hs {

namespace {

// 1: ours, 0: another tab holds it, -1: the browser has no Web Locks (the store goes unguarded).
EM_JS(int, hs_store_lock_state, (), {
  if (Module.hsStoreLock === "held") return 1;
  if (Module.hsStoreLock === "elsewhere") return 0;
  return -1;
});

}  // namespace

DataFolderLock::Taken DataFolderLock::take(const std::filesystem::path& folder) {
  Taken taken;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const int state = hs_store_lock_state();
  if (state == 0) {
    taken.outcome = Outcome::HeldElsewhere;
    taken.refusal = "another copy of the game is already running on the data folder " + folder.string() +
                    "; close it first or choose another folder with --data-dir";
    return taken;
  }
  taken.outcome = Outcome::Held;
  taken.lock.reset(new DataFolderLock(-1));
  return taken;
}

DataFolderLock::~DataFolderLock() = default;

}  // namespace hs
