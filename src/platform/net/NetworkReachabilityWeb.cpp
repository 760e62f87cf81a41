// The browser build: the browser says whether it is online; it does not say over what, so an
// online browser counts as a local network.

#include <emscripten.h>

#include "platform/net/NetworkReachability.h"

namespace hs {

namespace {

EM_JS(int, hs_browser_online, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

Reachability SystemReachability::reachability() const {
  return hs_browser_online() ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

}  // namespace hs
