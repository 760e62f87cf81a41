// What the game shows that no declared field tells: the state an animator plays, whether a
// component is switched on, whether an object has an icon on the minimap, whether an effect is
// playing, how often a log line was written, and what a static query of the game answers.

#include <cmath>
#include <ostream>

#include "menus/AppController.h"
#include "platform/engine/Runtime.h"
#include "scenario/RunnerCommands.h"
#include "scenario/ScenarioArgs.h"

#if __has_include("platform/world/Animator.h")
#include "platform/world/Animator.h"
#include "platform/world/MiniMap.h"
#include "platform/world/ParticleSystem.h"
// Defined on the presence of Animator.h alone; the minimap and particle headers are then expected
// beside it. It guards both the definition of addWorldProbes and its call, so a build that lacks
// the header simply has none of those commands.
#define HS_HAVE_WORLD 1
#endif

namespace hs {

namespace {

// A static query of the game's that takes a number and answers one.
struct Query {
  const char* type;
  const char* op;
  float (*call)(const Engine&, float);
};

// The one list behind both call commands and the error text that names the choices. A new row
// needs a static or free function of exactly the signature above.
const Query kQueries[] = {
    {"AppController", "getMWidth", &AppController::getMWidth},
    {"AppController", "getMHeight", &AppController::getMHeight},
    {"AppController", "getRWidth", &AppController::getRWidth},
    {"AppController", "getRHeight", &AppController::getRHeight},
};

std::string queryNames() {
  std::string out;
  for (const Query& q : kQueries) out += (out.empty() ? "" : ", ") + std::string(q.type) + " " + q.op;
  return out;
}

void addEnabledCommand(ScenarioCommands& commands) {
  commands.add("expect enabled", [](ScenarioContext& c, const std::vector<std::string>& w) {
    // Reading starts at word 2 because words 0 and 1 are the command's own key, here "expect" and
    // "enabled".
    ScenarioArgs args(c, w, 2, "expect enabled PATH TYPE true|false");
    GameObject* o = nullptr;
    Component* component = nullptr;
    std::string typeName;
    bool want = false;
    // The || chain fixes the order: o is dereferenced only after object() succeeded, and the first
    // reader that fails has already reported, so the handler adds no message.
    if (!args.object(o) || !args.component(*o, component, &typeName) || !args.boolean(want, "the state") || !args.end())
      return false;
    // On a mismatch the state found must be the opposite of want, which is why the message can
    // print !want.
    return component->enabled() == want || c.fail("expected the " + typeName + " of " + args.lastPath() + " enabled = " +
                                                   scenarioBoolText(want) + ", got " + scenarioBoolText(!want));
  });
}

void addLogCountCommand(ScenarioCommands& commands) {
  commands.add("expect log-count", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect log-count \"LINE\" N");
    std::string line;
    int32_t want = 0;
    // N may be 0, which expects the line not to have been logged.
    if (!args.word(line, "LINE") || !args.count(want, "N") || !args.end()) return false;
    const auto got = static_cast<int32_t>(c.runtime.log.count(line));
    return got == want || c.fail("expected the log line \"" + line + "\" " + std::to_string(want) + " time(s), got " +
                                 std::to_string(got));
  });
}

// Takes the two words TYPE and OP from the reader. A null result means the failure is already
// reported, so callers just return false.
const Query* findQuery(ScenarioArgs& args) {
  std::string type, op;
  if (!args.word(type, "TYPE") || !args.word(op, "OP")) return nullptr;
  for (const Query& q : kQueries)
    if (type == q.type && op == q.op) return &q;
  args.fail("no query " + type + " " + op + " (the queries: " + queryNames() + ")");
  return nullptr;
}

void addQueryCommand(ScenarioCommands& commands) {
  commands.add("expect call", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect call TYPE OP NUMBER VALUE [TOL]");
    float value = 0, want = 0, tolerance = 0;
    const Query* q = findQuery(args);
    // TOL may be left out, giving 0.0001, and a negative one is refused. end() comes last so that
    // a surplus word fails the command.
    if (!q || !args.number(value, "NUMBER") || !args.number(want, "VALUE") ||
        !args.optionalNumber(tolerance, 1e-4f, "TOL", true) || !args.end())
      return false;
    float got = q->call(*c.runtime.engine, value);
    // w[4] and w[5] are NUMBER and VALUE as the scenario wrote them: in "expect call AppController
    // getMWidth 100 50" they are 100 and 50. A NaN result fails, since no <= comparison with it
    // holds.
    return std::abs(got - want) <= tolerance || c.fail("expected " + std::string(q->type) + "." + q->op + "(" + w[4] +
                                                       ") = " + w[5] + ", got " + scenarioNumberText(got));
  });
  commands.add("print call", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "print call TYPE OP NUMBER");
    float value = 0;
    const Query* q = findQuery(args);
    if (!q || !args.number(value, "NUMBER") || !args.end()) return false;
    // Prints whatever the query answers and succeeds; only a misread word fails the command.
    c.out << "call " << q->type << "." << q->op << "(" << w[4] << ") = " << scenarioNumberText(q->call(*c.runtime.engine, value))
          << "\n";
    return true;
  });
}

#ifdef HS_HAVE_WORLD
void addWorldProbes(ScenarioCommands& commands) {
  commands.add("print animator-state", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "print animator-state PATH");
    GameObject* o = nullptr;
    if (!args.object(o) || !args.end()) return false;
    auto* animator = o->getComponent<Animator>();
    // Reported through args rather than c, so that the message also carries the command's form.
    if (!animator) return args.fail("'" + args.lastPath() + "' has no Animator");
    c.out << "animator-state " << args.lastPath() << " = \"" << animator->state() << "\"\n";
    return true;
  });
  commands.add("expect animator-state", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect animator-state PATH STATE");
    GameObject* o = nullptr;
    std::string want;
    if (!args.object(o) || !args.word(want, "STATE") || !args.end()) return false;
    auto* animator = o->getComponent<Animator>();
    if (!animator) return args.fail("'" + args.lastPath() + "' has no Animator");
    return animator->state() == want ||
           c.fail("expected the animator of " + args.lastPath() + " in state \"" + want + "\", got \"" + animator->state() + "\"");
  });
  commands.add("expect emitting", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect emitting PATH true|false");
    GameObject* o = nullptr;
    bool want = false;
    if (!args.object(o) || !args.boolean(want, "the state") || !args.end()) return false;
    auto* effect = o->getComponent<ParticleSystem>();
    if (!effect) return args.fail("'" + args.lastPath() + "' has no ParticleSystem");
    // The play count helps tell an effect that was never started (0 times) from one that has run
    // and stopped.
    return effect->isPlaying() == want || c.fail("expected the effect of " + args.lastPath() + " playing = " +
                                                 scenarioBoolText(want) + ", got " + scenarioBoolText(!want) + " (played " +
                                                 std::to_string(effect->playCount()) + " time(s))");
  });
  commands.add("expect map-icons", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect map-icons N");
    int32_t want = 0;
    if (!args.count(want, "N") || !args.end()) return false;
    auto maps = c.runtime.engine->findObjectsOfType<MiniMapController>();
    // Without a minimap the total would be 0 and "expect map-icons 0" would pass with nothing to
    // look at, so this case fails first.
    if (maps.empty()) return c.fail("no minimap is running");
    int32_t got = 0;
    // Icons are summed over every minimap found, so two maps with 3 and 2 icons give 5.
    for (const MiniMapController* map : maps) got += static_cast<int32_t>(map->icons().size());
    return got == want || c.fail("expected " + std::to_string(want) + " icon(s) on the minimap, got " + std::to_string(got));
  });
  commands.add("expect map-icon", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect map-icon PATH true|false");
    GameObject* o = nullptr;
    bool want = false;
    if (!args.object(o) || !args.boolean(want, "the state") || !args.end()) return false;
    auto maps = c.runtime.engine->findObjectsOfType<MiniMapController>();
    // Fails for false as well: having no icon means something only while a minimap runs.
    if (maps.empty()) return c.fail("no minimap is running");
    bool got = false;
    // One icon on one map is enough. Owners are compared by address, so another object of the same
    // name does not match.
    for (const MiniMapController* map : maps)
      for (const MapIcon& icon : map->icons()) got = got || icon.owner.get() == o;
    return got == want || c.fail("expected " + args.lastPath() + (want ? " to have" : " to have no") +
                                 " icon on the minimap, " + (got ? "it has one" : "it has none"));
  });
}
#endif

}  // namespace

void addProbeCommands(ScenarioCommands& commands) {
  addEnabledCommand(commands);
  addLogCountCommand(commands);
  addQueryCommand(commands);
#ifdef HS_HAVE_WORLD
  addWorldProbes(commands);
#endif
}

}  // namespace hs
