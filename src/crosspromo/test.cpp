/*
 * One routine, started with the component, polls the network once a frame and ends as soon as it
 * is reachable; a missing network object counts as offline.
 */
#include "crosspromo/test.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkReachability.h"

namespace hs::crosspromo {

void test::start() { startRoutine(Print()); }

Routine<> test::Print() {
  int counter = 0;
  auto offline = [this] {
    const NetworkSwitch* network = engine().network();
    return network == nullptr || network->reachability() == Reachability::NotReachable;
  };
  while (offline()) {
    if (++counter == kFramesPerPing) {
      counter = 0;
      engine().log().info("ping");
    }
    co_await wait;
  }
}

}  // namespace hs::crosspromo
