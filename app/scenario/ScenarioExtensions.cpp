#include "scenario/ScenarioCommands.h"

namespace hs {

void addClockCommands(ScenarioCommands& commands);
void addRewardCommands(ScenarioCommands& commands);
void addNetworkCommands(ScenarioCommands& commands);
void addAdsCommands(ScenarioCommands& commands);
void addStoreCommands(ScenarioCommands& commands);

// Each module that extends the scenario language adds its one line here.
void addScenarioExtensions(ScenarioCommands& commands) {
  addClockCommands(commands);
  addRewardCommands(commands);
  addNetworkCommands(commands);
  addAdsCommands(commands);
  addStoreCommands(commands);
}

}  // namespace hs
