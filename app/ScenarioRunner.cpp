/*
 * Runs a text script against a live game. runText() splits each line into words and hands them to
 * run(), which looks in the extension commands, then in the runner's own table, then in its chain
 * of built-in commands; the first failure ends the script with its name and line number.
 * startGame() rebuilds the runtime together with the bridge, URL opener and pointer router that
 * serve it, so a restart leaves no old object in use. Scene and template files loaded by a script
 * are remembered and applied again to the new game, and frameSeconds_ sets the step of the frames
 * that commands run.
 */
#include "ScenarioRunner.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "frontend/PointerRouter.h"
#include "platform/bridge/RecordingBridge.h"
#include "platform/engine/Runtime.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenario/RunnerCommands.h"
#include "scenario/ScenarioArgs.h"

#if __has_include("gameplay/Autopilot.h")
#include "gameplay/Autopilot.h"
#include "gameplay/VirtualJoystick.h"
#define HS_HAVE_AUTOPILOT 1
#endif

namespace hs {

namespace {

// The whole word must be a number that fits: "12x", "+5", an empty word and 3000000000 are all
// refused. On a refusal out may already be written, as with the 12 of "12x", so callers use it
// just when the answer is true.
bool toInt(const std::string& s, int32_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Any float a store could hold, "nan" and "inf" included: a stored preference may be damaged.
bool toAnyFloat(const std::string& s, float& out) {
  // stof throws when there is no number or it does not fit, and otherwise stops at the first
  // character it cannot use. Comparing used with the length refuses "1.5x", where 3 of 4
  // characters were read.
  try {
    std::size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// Numbers the game is driven or measured with are finite.
bool toFloat(const std::string& s, float& out) { return parseScenarioFloat(s, out); }

// Far above any speed-up a check needs; beyond it a frame's scaled time outruns the fixed steps
// the engine takes per frame and game time stops meaning anything.
constexpr float kMaxTimeScale = 100.0f;

std::string boolText(bool b) { return b ? "true" : "false"; }

// A stream prints six significant digits by default, so 0.1234567 reads 0.123457. This text is for
// messages; the checks compare the floats themselves.
std::string floatText(float f) {
  std::ostringstream o;
  o << f;
  return o.str();
}

}  // namespace

// Splits on blanks, with quotes holding a word together and # starting a comment. The line expect
// text Title "Level 2" # first card gives four words: expect, text, Title and Level 2.
std::vector<std::string> splitScenarioLine(const std::string& line) {
  std::vector<std::string> words;
  std::string cur;
  // inWord is kept apart from cur because a word can be empty: "" must still give an argument, for
  // instance to store or expect an empty text.
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // Escapes count just inside quotes: \n gives a line break, and another escaped character
      // stands for itself, which is how a quote or a backslash gets into a word. Outside quotes a
      // backslash is an ordinary character.
      if (c == '\\' && i + 1 < line.size()) {
        char escaped = line[++i];
        cur += escaped == 'n' ? '\n' : escaped;
      } else if (c == '"') {
        quoted = false;
      } else {
        cur += c;
      }
      continue;
    }
    // A # inside a word belongs to it, so Row#1 stays whole; it starts a comment where a new word
    // could begin.
    if (c == '#' && !inWord) break;
    // The carriage return is treated as a blank so that files with CRLF line ends do not leave it
    // stuck to the last word.
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(cur), cur.clear(), inWord = false;
      continue;
    }
    if (c == '"') {
      quoted = true;
      inWord = true;
      continue;
    }
    cur += c;
    inWord = true;
  }
  // The end of the line closes the last word, even inside a quote that was left open.
  if (inWord) words.push_back(cur);
  return words;
}

ScenarioRunner::ScenarioRunner(Factory factory, std::ostream& out, std::ostream& err)
    : factory_(std::move(factory)), out_(out), err_(err) {
  // Extensions have a table of their own because run() searches it first: an extension that
  // matches the same words takes the place of the runner's command.
  addScenarioExtensions(extensions_);
  addObjectCommands(own_);
  addWaitCommands(own_);
  addBridgeCommands(own_);
  addProbeCommands(own_);
  addScreenCommands(own_);
  startGame();
}

void ScenarioRunner::startGame() {
  // The router refers to the engine, so it goes before the runtime. The old runtime in turn goes
  // before the bridge and opener are replaced, as its engine still holds plain pointers to them,
  // and before the factory opens the same data again.
  pointers_.reset();
  runtime_.reset();
  // A restart is a new process: the recorded calls start again.
  bridge_ = std::make_unique<RecordingBridge>();
  opener_ = std::make_unique<RecordingUrlOpener>();
  runtime_ = factory_();
  // The new runtime starts from its own build list and templates, so the files loaded earlier are
  // applied again, in their first order, before a command can load a scene.
  for (const auto& o : overrides_) applyOverride(o.kind, o.name, o.file);
  Engine& engine = *runtime_->engine;
  pointers_ = std::make_unique<PointerRouter>(engine);
  engine.setBridge(bridge_.get());
  engine.setUrlOpener(opener_.get());
  // What the game posts to the platform's UI thread runs at the start of the next frame.
  engine.onPlatformEvents = [previous = engine.onPlatformEvents, bridge = bridge_.get()] {
    if (previous) previous();
    bridge->runUiThread();
  };
}

ScenarioRunner::~ScenarioRunner() {
  // The same order as in startGame(), spelled out so that the engine is gone while the bridge and
  // opener it points to still exist, whatever order the members are declared in.
  pointers_.reset();
  runtime_.reset();
}

int ScenarioRunner::runFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    err_ << "scenario: cannot open " << path << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  // load-file resolves relative names against this folder, so a script finds its files from
  // whichever directory the program was started in. For a bare file name the folder is empty,
  // which means the working directory.
  folder_ = std::filesystem::path(path).parent_path().string();
  return runText(text.str(), path);
}

// Answers 0 for a pass and 1 for a failure. The line and check counts start again here but the
// game does not: a second text carries on with the scene, preferences and frame time the first one
// left.
int ScenarioRunner::runText(const std::string& text, const std::string& name) {
  name_ = name;
  std::istringstream lines(text);
  std::string line;
  line_ = 0;
  checks_ = 0;
  int commands = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines are counted as well, so the number in a message is the one an editor
    // shows.
    ++line_;
    std::vector<std::string> words = splitScenarioLine(line);
    if (words.empty()) continue;
    ++commands;
    // Counted before the command runs, by its first word alone, so expect and until count
    // whichever table handles them.
    if (words[0] == "expect" || words[0] == "until") ++checks_;
    if (!run(words, line_)) return 1;
    // What a command posted to the UI thread is done before the next command, even when no frame
    // ran between them. The bridge is read from the member each time because restart replaces it.
    bridge_->runUiThread();
    // Once the game has asked to quit, the remaining lines are not run and the script ends without
    // a failure.
    if (runtime_->engine->quitRequested()) break;
  }
  // A file that lost its lines must not pass for one that held.
  if (commands == 0) {
    err_ << name_ << ": no commands (an empty scenario checks nothing and fails)\n";
    return 1;
  }
  if (checks_ == 0) {
    out_ << "scenario " << name_ << ": passed, but checked nothing (no expect and no until)\n";
    return 0;
  }
  out_ << "scenario " << name_ << ": passed\n";
  return 0;
}

// Always answers false, so a check can be written as "condition || fail(message)": the message is
// built and printed just when the condition does not hold.
bool ScenarioRunner::fail(const std::string& message) {
  err_ << name_ << ":" << line_ << ": " << message << "\n";
  return false;
}

// Runs one command and answers whether the script may go on. The words must not be empty, which
// runText() makes sure of, since the first one is read at once.
bool ScenarioRunner::run(const std::vector<std::string>& w, int) {
  const std::string& cmd = w[0];
  // Handled before the references to the engine and preferences are taken below, because
  // startGame() destroys the runtime they would point into.
  if (cmd == "restart") {
    // Ends the game as a quit would and starts it again on the same data.
    startGame();
    return true;
  }
  if (cmd == "load-file") return loadFile(w);
  const ScenarioCommand* found = extensions_.find(w);
  if (!found) found = own_.find(w);
  if (found) {
    // The context is built anew for each command and borrows the current objects, so a command
    // must not keep it: a later restart would leave its pointers dangling.
    ScenarioContext context{*runtime_, out_, frameSeconds_, [this](const std::string& m) { return fail(m); }};
    context.bridge = bridge_.get();
    context.opener = opener_.get();
    context.pointers = pointers_.get();
    // Commands see a window just when window_ has an advertBox, and otherwise get null.
    context.window = window_.advertBox ? &window_ : nullptr;
    return (*found)(context, w);
  }
  Engine& engine = *runtime_->engine;
  PreferencesStore& prefs = *runtime_->prefs;
  // n counts the command word too: need(4) asks for three arguments and says so in its message.
  // Extra words are not refused.
  auto need = [&](std::size_t n) {
    if (w.size() < n) return fail("'" + cmd + "' needs " + std::to_string(n - 1) + " argument(s)");
    return true;
  };
  // Reports a missing object itself, so callers just return false; calling fail() again would
  // print a second message for one mistake.
  auto object = [&](const std::string& path) -> GameObject* {
    std::string error;
    GameObject* o = findScenarioObject(*runtime_, path, error);
    if (!o) fail(error);
    return o;
  };
  // An object without a Text reads as an empty text rather than as an error.
  auto textOf = [&](GameObject* o) -> std::string {
    if (auto* t = o->getComponent<Text>()) return t->text;
    return "";
  };

  if (cmd == "frametime") {
    // The engine never runs a frame longer than its cap: a longer one would advance less time
    // than the scenario counts.
    float s = 0;
    if (!need(2) || !toFloat(w[1], s) || s <= 0 || s > Time::kMaxFrame)
      return fail("frametime takes seconds above 0 and at most 1/3 (the engine's longest frame), not '" +
                  (w.size() > 1 ? w[1] : std::string()) + "'");
    frameSeconds_ = s;
    return true;
  }
  if (cmd == "load") {
    if (!need(2)) return false;
    int32_t index = 0;
    // A word that is a whole number is taken as a build index, anything else as a name: "load 0"
    // loads the first index and "load GamePlay" the scene called that.
    bool ok = toInt(w[1], index) ? engine.loadSceneNow(index) : engine.loadSceneNow(w[1]);
    return ok || fail("scene '" + w[1] + "' could not be loaded");
  }
  if (cmd == "frames") {
    int32_t n = 0;
    if (!need(2) || !toInt(w[1], n) || n < 0) return fail("frames takes a count from 0 to 2147483647");
    runtime_->frames(n, frameSeconds_);
    return true;
  }
  if (cmd == "seconds") {
    float s = 0;
    int32_t frames = 0;
    if (!need(2) || !toFloat(w[1], s) || s < 0) return fail("seconds takes a finite duration of 0 or more");
    // The duration becomes a count of frames first, so one too long for the counter is refused
    // before a single frame has run.
    if (!scenarioFrameCount(s, frameSeconds_, frames))
      return fail("seconds " + w[1] + " is more frames than a scenario can run at frame time " + floatText(frameSeconds_));
    runtime_->frames(frames, frameSeconds_);
    return true;
  }
  if (cmd == "until") {
    // until scene NAME [max seconds] — advances frames until the named scene is active.
    if (!need(3) || w[1] != "scene") return fail("until takes scene NAME, text PATH TEXT, played CLIP N, log LINE or active PATH STATE, each with [S]");
    // Holds for a script that gives no limit. It is in game seconds at the scenario's frame time,
    // not in real time.
    float limit = 60.0f;
    int32_t frames = 0;
    if (w.size() > 3 && (!toFloat(w[3], limit) || limit < 0)) return fail("until scene takes a limit of 0 seconds or more");
    if (!scenarioFrameCount(limit, frameSeconds_, frames))
      return fail("until scene: " + w[3] + " s is more frames than a scenario can run at this frame time");
    ScenarioContext context{*runtime_, out_, frameSeconds_, [this](const std::string& m) { return fail(m); }};
    runScenarioFramesUntil(context, limit, [&] { return engine.activeScene().name() == w[2]; });
    // The loop may have ended on its limit, so the active scene is asked for once more; this
    // decides the result and gives the name for the message.
    return engine.activeScene().name() == w[2] ||
           fail("scene '" + w[2] + "' not reached within " + floatText(limit) + " s (active: '" +
                engine.activeScene().name() + "')");
  }
  if (cmd == "timescale") {
    float s = 0;
    if (!need(2) || !toFloat(w[1], s) || s < 0 || s > kMaxTimeScale)
      return fail("timescale takes a number from 0 to " + floatText(kMaxTimeScale));
    engine.time().setTimeScale(s);
    return true;
  }
  if (cmd == "pref") {
    // pref int|float|text KEY VALUE
    if (!need(4)) return false;
    // The value is parsed completely before the store is touched, so a bad number leaves the old
    // preference in place.
    if (w[1] == "int") {
      int32_t v = 0;
      if (!toInt(w[3], v)) return fail("not an integer: " + w[3]);
      prefs.setInt(w[2], v);
    } else if (w[1] == "float") {
      float v = 0;
      if (!toAnyFloat(w[3], v)) return fail("not a number: " + w[3]);
      prefs.setFloat(w[2], v);
    } else if (w[1] == "text") {
      prefs.setString(w[2], w[3]);
    } else {
      return fail("pref kind must be int, float or text");
    }
    return true;
  }
  if (cmd == "press") {
    if (!need(2)) return false;
    GameObject* o = object(w[1]);
    if (!o) return false;
    auto* b = o->getComponent<Button>();
    if (!b) return fail("'" + w[1] + "' has no Button");
    // A button that cannot be pressed now is noted in the output but does not fail the script;
    // "expect interactable" is the command that checks it.
    if (!b->press()) out_ << "press " << w[1] << ": ignored (not pressable now)\n";
    return true;
  }
  if (cmd == "call") {
    // call PATH TYPE OP [ARG]
    if (!need(4)) return false;
    GameObject* o = object(w[1]);
    if (!o) return false;
    const ComponentType* type = runtime_->types.find(w[2]);
    Component* c = type ? o->getComponent(*type) : nullptr;
    if (!c) return fail("'" + w[1] + "' has no component " + w[2]);
    // The operation is looked up in the schema of the component that was found, and its declared
    // argument kind decides how the word after it is read.
    const OpInfo* op = c->type().schema.findOp(w[3]);
    if (!op) return fail(w[2] + " has no operation " + w[3]);
    OpArg arg;
    arg.kind = op->arg;
    // A missing argument becomes an empty word: an integer operation refuses it, a bool takes it
    // as false and a string passes it on empty.
    std::string a = w.size() > 4 ? w[4] : "";
    switch (op->arg) {
      case ArgKind::None: break;
      case ArgKind::Int:
        if (!toInt(a, arg.i)) return fail(w[3] + " takes an integer");
        break;
      case ArgKind::Float:
        if (!toFloat(a, arg.f)) return fail(w[3] + " takes a number");
        break;
      // Just "true" and "1" mean true; other words are taken as false and not refused.
      case ArgKind::Bool: arg.b = (a == "true" || a == "1"); break;
      case ArgKind::String: arg.s = a; break;
      case ArgKind::Object: {
        std::string ignored;  // an object that is not there is passed as none, as a scene's binding would
        arg.object = findScenarioObject(*runtime_, a, ignored);
        break;
      }
    }
    op->call(*c, arg);
    return true;
  }
  if (cmd == "key") {
    // key down|up|tap NAME
    if (!need(3)) return false;
    if (w[1] == "down") engine.input().setKey(w[2], true);
    else if (w[1] == "up") engine.input().setKey(w[2], false);
    else if (w[1] == "tap") {
      // The key is held for exactly one frame so that the game can see it down. It is released
      // after that frame, and the game sees the release in the next one that runs.
      engine.input().setKey(w[2], true);
      runtime_->frames(1, frameSeconds_);
      engine.input().setKey(w[2], false);
    } else {
      return fail("key takes down, up or tap");
    }
    return true;
  }
  if (cmd == "autopilot") {
    // autopilot on|off — the bull's autopilot steers the stick in every mission until turned off.
    if (!need(2) || (w[1] != "on" && w[1] != "off")) return fail("autopilot takes on or off");
#ifdef HS_HAVE_AUTOPILOT
    const bool on = w[1] == "on";
    engine.input().setStickSource(on ? StickSource::Autopilot : StickSource::Keys);
    if (!on) VirtualJoystick::inputVector = Vec3(0.0f);  // let go of the stick
    return true;
#else
    return fail("this build has no autopilot");
#endif
  }
  if (cmd == "echo") {
    for (std::size_t i = 1; i < w.size(); ++i) out_ << (i > 1 ? " " : "") << w[i];
    out_ << "\n";
    return true;
  }
  // Prints to the output and checks nothing, so a script of prints alone is reported as having
  // checked nothing. A kind matched by a command table has been handled before this point.
  if (cmd == "print") {
    if (!need(2)) return false;
    const std::string& what = w[1];
    if (what == "scene") {
      out_ << "scene " << engine.activeScene().name() << "\n";
    } else if (what == "time") {
      out_ << "time " << floatText(static_cast<float>(engine.time().time())) << "\n";
    } else if (what == "text" && need(3)) {
      GameObject* o = object(w[2]);
      if (!o) return false;
      out_ << "text " << w[2] << " = \"" << textOf(o) << "\"\n";
    } else if (what == "active" && need(3)) {
      GameObject* o = object(w[2]);
      if (!o) return false;
      out_ << "active " << w[2] << " = " << boolText(o->activeInHierarchy()) << "\n";
    } else if (what == "pref" && need(3)) {
      // Absence is reported in words, so a key that was never stored is not mistaken for one that
      // holds whatever the getters answer without it.
      if (!prefs.hasKey(w[2])) out_ << "pref " << w[2] << " absent\n";
      else out_ << "pref " << w[2] << " = int " << prefs.getInt(w[2]) << ", text \"" << prefs.getString(w[2]) << "\"\n";
    } else if (what == "prefs") {
      for (const auto& k : prefs.keys()) out_ << "pref " << k << " = " << prefs.getInt(k) << " \"" << prefs.getString(k) << "\"\n";
    } else if (what == "log") {
      std::string filter = w.size() > 2 ? w[2] : "";
      // An empty filter is found in each line, so "print log" without a word prints the whole log.
      for (const auto& l : runtime_->log.lines())
        if (l.text.find(filter) != std::string::npos) out_ << "log " << Log::levelName(l.level) << ": " << l.text << "\n";
    } else {
      return fail("print takes scene, time, text PATH, active PATH, pref KEY, prefs, log [FILTER], position, rotation, "
                  "velocity, scale or anchored PATH, animator PATH PARAM, field PATH TYPE FIELD, or bridge");
    }
    return true;
  }
  if (cmd == "expect") {
    // Three words are enough for the shortest kinds, such as scene or log; the longer kinds ask
    // for their own count.
    if (!need(3)) return false;
    const std::string& what = w[1];
    if (what == "scene") {
      std::string got = engine.activeScene().name();
      return got == w[2] || fail("expected scene '" + w[2] + "', got '" + got + "'");
    }
    if (what == "text" && need(4)) {
      GameObject* o = object(w[2]);
      if (!o) return false;
      std::string got = textOf(o);
      return got == w[3] || fail("expected text of " + w[2] + " to be \"" + w[3] + "\", got \"" + got + "\"");
    }
    if (what == "active" && need(4)) {
      GameObject* o = object(w[2]);
      if (!o) return false;
      std::string got = boolText(o->activeInHierarchy());
      // The states are compared as text, so the script has to say true or false; 1 or yes does not
      // match.
      return got == w[3] || fail("expected " + w[2] + " active = " + w[3] + ", got " + got);
    }
    if (what == "interactable" && need(4)) {
      // expect interactable PATH true|false — whether its button can be pressed now
      GameObject* o = object(w[2]);
      if (!o) return false;
      auto* b = o->getComponent<Button>();
      if (!b) return fail("'" + w[2] + "' has no Button");
      std::string got = boolText(b->canPress());
      return got == w[3] || fail("expected " + w[2] + " interactable = " + w[3] + ", got " + got);
    }
    if (what == "fill" && need(4)) {
      GameObject* o = object(w[2]);
      if (!o) return false;
      auto* img = o->getComponent<Image>();
      float want = 0;
      if (!img || !toFloat(w[3], want)) return fail("expect fill needs an Image and a number");
      // The tolerance lets a script write a rounded fraction: for a third, 0.33333 passes, while
      // 0.333 is off by about 0.00033 and fails.
      return std::abs(img->fillAmount() - want) < 1e-4f ||
             fail("expected fill of " + w[2] + " to be " + w[3] + ", got " + floatText(img->fillAmount()));
    }
    if (what == "pref" && need(5)) {
      // expect pref int|float|text|absent KEY VALUE
      const std::string& key = w[3];
      if (w[2] == "int") {
        int32_t want = 0;
        if (!toInt(w[4], want)) return fail("not an integer: " + w[4]);
        int32_t got = prefs.getInt(key);
        // The key must exist, so a preference that was never written fails even when 0 is
        // expected.
        return (prefs.hasKey(key) && got == want) ||
               fail("expected pref " + key + " = " + w[4] + ", got " + (prefs.hasKey(key) ? std::to_string(got) : "absent"));
      }
      if (w[2] == "float") {
        float want = 0;
        if (!toFloat(w[4], want)) return fail("not a number: " + w[4]);
        float got = prefs.getFloat(key);
        // The difference allows for rounding in the stored value. A stored nan fails whatever is
        // expected, because a comparison with nan is false.
        return std::abs(got - want) < 1e-5f || fail("expected pref " + key + " = " + w[4] + ", got " + floatText(got));
      }
      if (w[2] == "text") {
        std::string got = prefs.getString(key);
        return got == w[4] || fail("expected pref " + key + " = \"" + w[4] + "\", got \"" + got + "\"");
      }
      return fail("expect pref takes int, float or text");
    }
    if (what == "absent" && need(3)) {
      return !prefs.hasKey(w[2]) || fail("expected pref " + w[2] + " to be absent");
    }
    if (what == "log") {
      // The log belongs to the runtime, so lines written before a restart no longer count, here or
      // for nolog.
      return runtime_->log.contains(w[2]) || fail("expected the log line \"" + w[2] + "\"");
    }
    if (what == "nolog") {
      return !runtime_->log.contains(w[2]) || fail("did not expect the log line \"" + w[2] + "\"");
    }
    if (what == "timescale") {
      float want = 0;
      if (!toFloat(w[2], want)) return fail("not a number: " + w[2]);
      // An exact comparison works because the same text parses to the same float: 0.1 set by a
      // script equals 0.1 expected by it.
      return engine.time().timeScale() == want || fail("expected time scale " + w[2] + ", got " + floatText(engine.time().timeScale()));
    }
    if (what == "quality") {
      int32_t want = 0;
      if (!toInt(w[2], want)) return fail("not an integer: " + w[2]);
      return engine.qualityLevel() == want ||
             fail("expected quality level " + w[2] + ", got " + std::to_string(engine.qualityLevel()));
    }
    if (what == "volume") {
      float want = 0;
      if (!toFloat(w[2], want)) return fail("not a number: " + w[2]);
      return runtime_->audio->masterVolume() == want ||
             fail("expected master volume " + w[2] + ", got " + floatText(runtime_->audio->masterVolume()));
    }
    if (what == "played" && need(4)) {
      // expect played CLIP COUNT — clips started since the program began (silent audio only)
      int32_t want = 0, got = 0, playing = 0;
      if (!scenarioClipCounts(*runtime_, w[2], got, playing)) return fail("expect played needs the silent audio back-end");
      if (!toInt(w[3], want)) return fail("not an integer: " + w[3]);
      return got == want || fail("expected clip " + w[2] + " started " + w[3] + " time(s), got " + std::to_string(got));
    }
    if (what == "pref-per-played" && need(5)) {
      // expect pref-per-played KEY CLIP N — the integer KEY is N per start of CLIP, which started
      int32_t per = 0, plays = 0, playing = 0;
      if (!scenarioClipCounts(*runtime_, w[3], plays, playing))
        return fail("expect pref-per-played needs the silent audio back-end");
      if (!toInt(w[4], per)) return fail("not an integer: " + w[4]);
      const int32_t got = prefs.getInt(w[2]);
      // With N at 100 and 3 starts the preference must be 300. At least one start is required,
      // since otherwise a preference of 0 would pass without the clip having played.
      return (plays > 0 && got == plays * per) ||
             fail("expected pref " + w[2] + " = " + w[4] + " per start of clip " + w[3] + " (" + std::to_string(plays) +
                  " starts), got " + std::to_string(got));
    }
    if (what == "components" && need(4)) {
      // expect components TYPE N — components of the type on live active objects
      const ComponentType* type = runtime_->types.find(w[2]);
      int32_t want = 0;
      // An unknown type is refused rather than counted as 0, so a misspelled name cannot satisfy
      // an expected count of 0.
      if (!type || !toInt(w[3], want)) return fail("expect components takes a known type and a count");
      int32_t got = 0;
      engine.forEachActive([&](GameObject& o) {
        // Each matching component counts, so one object that carries two of them adds 2.
        for (const auto& c : o.components())
          if (type->isInstance(*c)) ++got;
      });
      return got == want || fail("expected " + w[3] + " live " + w[2] + ", got " + std::to_string(got));
    }
    if (what == "count" && need(4)) {
      // expect count TAG N — live active objects with the tag
      int32_t want = 0;
      if (!toInt(w[3], want)) return fail("not an integer: " + w[3]);
      // The search result is counted at this moment, without running a frame.
      auto got = static_cast<int32_t>(engine.findAllWithTag(w[2]).size());
      return got == want || fail("expected " + w[3] + " active objects tagged " + w[2] + ", got " + std::to_string(got));
    }
    return fail("unknown expectation '" + what + "'");
  }
  // An unknown word fails the script, so a mistyped command is not passed over in silence.
  return fail("unknown command '" + cmd + "'");
}

// load-file FILE [NAME]: a scene (a file with an "objects" list) replaces the build list's scene
// of that name, or joins the list when there is none; any other file is a template. The name
// defaults to the template's own "name", else the file's stem.
bool ScenarioRunner::loadFile(const std::vector<std::string>& w) {
  if (w.size() < 2 || w.size() > 3) return fail("load-file takes FILE [NAME]");
  std::filesystem::path file = std::filesystem::path(w[1]).is_absolute() ? std::filesystem::path(w[1])
                                                                           : std::filesystem::path(folder_) / w[1];
  std::ifstream in(file);
  if (!in) return fail("load-file: cannot open " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a file that does not parse comes back as a discarded value, which
  // the next line turns into an ordinary failure.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("load-file: " + file.string() + " is not a JSON object");
  const bool scene = doc.contains("objects");
  if (scene && !doc["objects"].is_array()) return fail("load-file: \"objects\" of " + file.string() + " is not a list");
  // A name given in the script comes first. A scene's own "name" is not looked at: maps/arena.json
  // with an "objects" list is called arena unless the script says otherwise.
  std::string name = w.size() > 2 ? w[2] : "";
  if (name.empty() && !scene && doc.contains("name") && doc["name"].is_string()) name = doc["name"].get<std::string>();
  if (name.empty()) name = file.stem().string();
  Override o{scene ? "scene" : "template", name, file.string()};
  if (!applyOverride(o.kind, o.name, o.file)) return fail("load-file: " + file.string() + " could not be read");
  // Remembered once it has been applied, so that startGame() can repeat it. The path is kept and
  // not the text, so a restart reads a template's file again; of two files for one scene name, the
  // later one wins.
  overrides_.push_back(o);
  return true;
}

bool ScenarioRunner::applyOverride(const std::string& kind, const std::string& name, const std::string& file) {
  if (kind == "template") {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    runtime_->assets->addTemplate(name, text.str());
    return true;
  }
  // The engine reads the build list through a reference, so the edited list is the one it loads from.
  SceneList edited;
  // Points into the current list, which therefore must stay unchanged until the loop below has
  // compared the address of each entry with it.
  const SceneEntry* existing = runtime_->scenes.byName(name);
  int next = 0;
  for (const auto& e : runtime_->scenes.entries()) {
    SceneEntry copy = e;
    if (&e == existing) copy.file = file;
    edited.add(copy);
    // Keeps one more than the highest build index so far, so a new scene cannot clash with an old
    // one even when there are gaps: indexes 0, 1 and 4 give 5.
    next = std::max(next, e.buildIndex + 1);
  }
  // A replaced scene keeps its build index and its place in the list, so loading it by number
  // still works; just an unknown name adds an entry.
  if (!existing) edited.add(SceneEntry{next, name, file});
  runtime_->scenes = edited;
  return true;
}

}  // namespace hs
