#pragma once
// The adverts as the window draws them, for scenarios: where each format is on screen and what a
// press there does, both from the advert overlay itself so a scenario sees what a player would.

#include "scenario/ScenarioWindow.h"

namespace hs {

ScenarioWindow scenarioAdverts();

}  // namespace hs
