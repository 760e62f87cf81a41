/*
 * Lets a scenario run the game until a text, a number of clip starts, a log line or an object's
 * active state is as wanted. Each command reads its words in order, the optional limit last, so a
 * badly written line fails before a frame runs. It then gives runScenarioFramesUntil a condition,
 * and builds the message for fail only when that returns false.
 */
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"
#include "scenario/RunnerCommands.h"
#include "scenario/ScenarioArgs.h"

namespace hs {

namespace {

constexpr float kDefaultWait = 60.0f;

// Reads the optional limit, refusing one whose frames would not fit a frame counter.
bool waitLimit(ScenarioArgs& args, ScenarioContext& c, float& limit) {
  // end() is called here, so this must be the last read from args.
  if (!args.optionalNumber(limit, kDefaultWait, "S", true) || !args.end()) return false;
  int32_t frames = 0;
  return scenarioFrameCount(limit, c.frameSeconds, frames) ||
         args.fail("S = " + scenarioNumberText(limit) + " is more frames than a scenario can run at this frame time");
}

std::string within(float limit) { return " within " + scenarioNumberText(limit) + " s"; }

}  // namespace

void addWaitCommands(ScenarioCommands& commands) {
  commands.add("until text", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "until text PATH \"TEXT\" [S]");
    GameObject* o = nullptr;
    std::string want;
    float limit = 0;
    if (!args.object(o) || !args.word(want, "TEXT")) return false;
    // Checked before the wait, so an object without a Text fails at once instead of using up the
    // limit.
    if (!o->getComponent<Text>()) return args.fail("'" + o->path() + "' has no Text");
    if (!waitLimit(args, c, limit)) return false;
    // The object may go while the game runs: look it up by reference each frame.
    Ref<GameObject> ref(o);
    // Once the object or its Text is gone this gives an empty string, so a wait for other text
    // runs on to its limit.
    auto text = [&]() -> std::string {
      GameObject* now = ref.get();
      Text* t = now ? now->getComponent<Text>() : nullptr;
      return t ? t->text : std::string();
    };
    return runScenarioFramesUntil(c, limit, [&] { return text() == want; }) ||
           c.fail("text of " + w[2] + " did not become \"" + want + "\"" + within(limit) + " (it is \"" + text() + "\")");
  });
  commands.add("until played", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "until played CLIP N [S]");
    std::string clip;
    int32_t want = 0, started = 0, playing = 0;
    float limit = 0;
    if (!args.word(clip, "CLIP") || !args.count(want, "N") || !waitLimit(args, c, limit)) return false;
    // This call tests for the back-end; the later ones ignore the result and only refresh the
    // counts.
    if (!scenarioClipCounts(c.runtime, clip, started, playing)) return c.fail("until played needs the silent audio back-end");
    auto reached = [&] {
      scenarioClipCounts(c.runtime, clip, started, playing);
      // Several starts can fall in one frame: a count going from 1 to 3 still meets a wanted 2.
      return started >= want;
    };
    return runScenarioFramesUntil(c, limit, reached) ||
           c.fail("clip " + clip + " was not started " + std::to_string(want) + " time(s)" + within(limit) + " (started " +
                  std::to_string(started) + ")");
  });
  commands.add("until log", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "until log \"LINE\" [S]");
    std::string line;
    float limit = 0;
    if (!args.word(line, "LINE") || !waitLimit(args, c, limit)) return false;
    // No starting position is kept, so a line already in the log ends the wait too.
    return runScenarioFramesUntil(c, limit, [&] { return c.runtime.log.contains(line); }) ||
           c.fail("the log line \"" + line + "\" was not written" + within(limit));
  });
  commands.add("until active", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "until active PATH true|false [S]");
    GameObject* o = nullptr;
    bool want = false;
    float limit = 0;
    if (!args.object(o) || !args.boolean(want, "the state") || !waitLimit(args, c, limit)) return false;
    Ref<GameObject> ref(o);
    // A destroyed object is no longer active.
    auto active = [&] { return ref.get() && ref->activeInHierarchy(); };
    // With false wanted, destroying the object ends the wait with success.
    return runScenarioFramesUntil(c, limit, [&] { return active() == want; }) ||
           c.fail(w[2] + " did not become active = " + scenarioBoolText(want) + within(limit));
  });
}

}  // namespace hs
