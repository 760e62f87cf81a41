#include "scenario/ScenarioCommands.h"

namespace hs {

void addAdsCommands(ScenarioCommands& commands);

// Each module that extends the scenario language adds its one line here.
void addScenarioExtensions(ScenarioCommands& commands) {
  addAdsCommands(commands);
}

}  // namespace hs
