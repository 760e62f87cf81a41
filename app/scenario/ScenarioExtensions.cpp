#include "scenario/ScenarioCommands.h"

namespace hs {

void addNetworkCommands(ScenarioCommands& commands);

// Each module that extends the scenario language adds its one line here.
void addScenarioExtensions(ScenarioCommands& commands) {
  addNetworkCommands(commands);
}

}  // namespace hs
