#include "scenario/ScenarioCommands.h"

namespace hs {

// Each module that extends the scenario language adds its one line here.
void addScenarioExtensions(ScenarioCommands& commands) { (void)commands; }

}  // namespace hs
