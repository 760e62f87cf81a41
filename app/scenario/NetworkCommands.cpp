// Scenario commands of the cross-promotion: the device's network state as the game sees it.
//   network off | on | carrier

#include "platform/engine/Runtime.h"
#include "platform/net/NetworkReachability.h"
#include "scenario/ScenarioCommands.h"

namespace hs {

void addNetworkCommands(ScenarioCommands& commands) {
  commands.add("network", [](ScenarioContext& ctx, const std::vector<std::string>& words) {
    const std::string state = words.size() == 2 ? words[1] : "";
    if (state == "off") ctx.runtime.network->force(Reachability::NotReachable);
    else if (state == "on") ctx.runtime.network->force(Reachability::ReachableViaLocalAreaNetwork);
    else if (state == "carrier") ctx.runtime.network->force(Reachability::ReachableViaCarrierDataNetwork);
    else return ctx.fail("network takes off, on or carrier");
    return true;
  });
}

}  // namespace hs
