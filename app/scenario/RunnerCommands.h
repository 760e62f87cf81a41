#pragma once
// The runner's own command families, kept in files of their own and found by word like the
// modules' commands.

#include "scenario/ScenarioCommands.h"

namespace hs {

// expect/print position, rotation, velocity, scale, anchored, animator, field, components-at,
// playing; set field, set list, set curve, set active, place, spawn, destroy, screen.
void addObjectCommands(ScenarioCommands& commands);
// until text, until played, until log, until active.
void addWaitCommands(ScenarioCommands& commands);
// expect bridge-call, print bridge, expect opened.
void addBridgeCommands(ScenarioCommands& commands);
// expect enabled, expect log-count, print call, expect animator-state, expect emitting,
// expect map-icon.
void addProbeCommands(ScenarioCommands& commands);
// pointer, expect/print rect, expect overlap.
void addScreenCommands(ScenarioCommands& commands);

// How often the clip was started since the game began, and how many of those voices sound now;
// false when the game does not run on the silent audio back-end that records them.
bool scenarioClipCounts(Runtime& runtime, const std::string& clip, int32_t& started, int32_t& playing);

}  // namespace hs
