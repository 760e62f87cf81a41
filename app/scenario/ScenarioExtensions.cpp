#include "scenario/ScenarioCommands.h"

namespace hs {

void addStoreCommands(ScenarioCommands& commands);

// Each module that extends the scenario language adds its one line here.
void addScenarioExtensions(ScenarioCommands& commands) {
  addStoreCommands(commands);
}

}  // namespace hs
