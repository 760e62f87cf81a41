// The window as a player sees and touches it: where UI objects and adverts are drawn, in window
// pixels with the origin at the bottom left (as pointer positions are measured), whether two of
// them overlap, and a finger that lands on whatever is on top where it touches.

#include <cmath>
#include <ostream>

#include "frontend/PointerRouter.h"
#include "platform/ads/AdNetwork.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "scenario/RunnerCommands.h"
#include "scenario/ScenarioArgs.h"
#include "scenario/ScenarioWindow.h"

namespace hs {

namespace {

using Box = RectTransform::Box;

std::string boxText(const Box& b) {
  return scenarioNumberText(b.min.x) + " " + scenarioNumberText(b.min.y) + " " + scenarioNumberText(b.size.x) + " " +
         scenarioNumberText(b.size.y);
}

// A thing drawn on the window: an object with a UI rectangle, or "advert FORMAT".
bool drawnBox(ScenarioContext& c, ScenarioArgs& args, Box& out, std::string& name) {
  std::string first;
  if (!args.word(first, "PATH")) return false;
  if (first == "advert") {
    std::string word;
    if (!args.word(word, "FORMAT after advert")) return false;
    name = "the " + word + " advert";
    auto format = parseAdFormat(word);
    if (!format) return args.fail("'" + word + "' is not an advert format (interstitial, rewarded, banner, mrec)");
    if (!c.window || !c.window->advertBox || !c.runtime.ads)
      return args.fail("this build draws no adverts: it has no window front-end");
    Engine& e = *c.runtime.engine;
    return c.window->advertBox(*c.runtime.ads, *format, e.screenWidth(), e.screenHeight(), out) ||
           args.fail("no " + word + " advert is on screen");
  }
  std::string error;
  std::string path = first;
  if (path == "nearest") {
    std::string tag;
    if (!args.word(tag, "TAG after nearest")) return false;
    path += " " + tag;
  }
  GameObject* o = findScenarioObject(c.runtime, path, error);
  if (!o) return args.fail(error);
  name = path;
  auto* rect = o->getComponent<RectTransform>();
  if (!rect) return args.fail("'" + path + "' has no RectTransform");
  out = rect->windowBox();
  return true;
}

bool overlap(const Box& a, const Box& b) {
  // Rectangles that only touch along an edge do not overlap.
  return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x && a.min.y < b.min.y + b.size.y &&
         b.min.y < a.min.y + a.size.y;
}

void addRectCommands(ScenarioCommands& commands) {
  commands.add("print rect", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "print rect PATH|advert FORMAT");
    Box box;
    std::string name;
    if (!drawnBox(c, args, box, name) || !args.end()) return false;
    c.out << "rect " << name << " = " << boxText(box) << "\n";
    return true;
  });
  commands.add("expect rect", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect rect PATH|advert FORMAT X Y W H [TOL]");
    Box box;
    std::string name;
    float want[4] = {0, 0, 0, 0}, tolerance = 0;
    if (!drawnBox(c, args, box, name) || !args.vec(want, 4) || !args.optionalNumber(tolerance, 0.5f, "TOL", true) ||
        !args.end())
      return false;
    const float got[4] = {box.min.x, box.min.y, box.size.x, box.size.y};
    bool same = true;
    for (int i = 0; i < 4; ++i) same = same && std::abs(got[i] - want[i]) <= tolerance;
    return same || c.fail("expected " + name + " drawn at " + boxText({{want[0], want[1]}, {want[2], want[3]}}) +
                          " within " + scenarioNumberText(tolerance) + " px, got " + boxText(box));
  });
  commands.add("expect overlap", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect overlap PATH|advert FORMAT PATH|advert FORMAT true|false");
    Box a, b;
    std::string nameA, nameB;
    bool want = false;
    if (!drawnBox(c, args, a, nameA) || !drawnBox(c, args, b, nameB) || !args.boolean(want, "the state") || !args.end())
      return false;
    bool got = overlap(a, b);
    return got == want || c.fail("expected " + nameA + " (" + boxText(a) + ") and " + nameB + " (" + boxText(b) + ") " +
                                 (want ? "to overlap" : "not to overlap") + ", they " + (got ? "do" : "do not"));
  });
}

// Whether `target`, the object that took a press, is the one the scenario aimed at: the object
// itself or the control it sits on (a label on a button).
bool reached(GameObject* target, GameObject* aimed) {
  for (GameObject* o = aimed; o; o = o->parent())
    if (o == target) return true;
  return false;
}

void addPointerCommand(ScenarioCommands& commands) {
  commands.add("pointer", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 1, "pointer down|drag|up|click PATH [X Y]");
    std::string what;
    GameObject* o = nullptr;
    if (!args.word(what, "down, drag, up or click")) return false;
    if (what != "down" && what != "drag" && what != "up" && what != "click")
      return args.fail("the pointer event must be down, drag, up or click, not '" + what + "'");
    if (!args.object(o)) return false;
    const std::string path = args.lastPath();
    Vec2 point(0.0f);
    if (args.more()) {
      if (!args.number(point.x, "X") || !args.number(point.y, "Y") || !args.end()) return false;
    } else {
      auto* rect = o->getComponent<RectTransform>();
      if (!rect) return args.fail("'" + path + "' has no RectTransform: give the point X Y");
      Box box = rect->windowBox();
      point = box.min + box.size * 0.5f;
    }
    if (!c.pointers) return c.fail("this run has no pointer router");
    PointerRouter& router = *c.pointers;
    Engine& engine = *c.runtime.engine;
    const int width = engine.screenWidth(), height = engine.screenHeight();
    if (what == "drag") {
      router.move(0, point);
      return true;
    }
    if (what == "up") {
      router.up(0, 0, point);
      return true;
    }
    // A finger landing: an advert drawn there takes it before the game sees it.
    if (c.window && c.window->advertPress && c.runtime.ads && c.window->advertPress(*c.runtime.ads, point, width, height)) {
      c.out << "pointer " << what << " " << path << ": taken by an advert\n";
      return true;
    }
    GameObject* target = router.hitTest(point);
    if (!reached(target, o))
      c.out << "pointer " << what << " " << path << ": "
            << (target ? "taken by " + target->path() : std::string("nothing there takes it")) << "\n";
    router.down(0, 0, point);
    if (what == "click") router.up(0, 0, point);
    return true;
  });
}

}  // namespace

void addScreenCommands(ScenarioCommands& commands) {
  addRectCommands(commands);
  addPointerCommand(commands);
}

}  // namespace hs
