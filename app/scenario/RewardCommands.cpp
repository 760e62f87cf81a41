// Scenario commands for the rewards: where a turned object (the prize wheel) has come to rest.

#include <cmath>
#include <ostream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "scenario/ScenarioCommands.h"

namespace hs {

void addRewardCommands(ScenarioCommands& commands) {
  // expect angle PATH DEGREES [TOLERANCE]: the object's turn about z, modulo 360.
  commands.add("expect angle", [](ScenarioContext& ctx, const std::vector<std::string>& w) {
    if (w.size() != 4 && w.size() != 5) return ctx.fail("usage: expect angle PATH DEGREES [TOLERANCE]");
    GameObject* o = ctx.runtime.engine->findByPath(w[2]);
    if (!o) return ctx.fail("no object at " + w[2]);
    float expected = 0.0f, tolerance = 0.5f;
    try {
      expected = std::stof(w[3]);
      if (w.size() == 5) tolerance = std::stof(w[4]);
    } catch (const std::exception&) {
      return ctx.fail("expect angle: '" + w[3] + "' is not a number of degrees");
    }
    const float angle = o->transform().localEulerAngles().z;
    const float off = std::abs(std::remainder(angle - expected, 360.0f));
    if (off > tolerance)
      return ctx.fail(w[2] + " is turned " + std::to_string(angle) + " degrees, expected " + w[3]);
    return true;
  });
}

}  // namespace hs
