/*
 * Turns the words of a scenario line into typed values and live objects, and reports the first
 * word that does not fit. A command handler builds a reader over its words and calls the methods
 * in the order the words are written; they share one cursor, which word() moves on. A failed read
 * has already reported through the context, so handlers chain the calls with || and just return
 * false. An object has to be read before its component, whose failure text uses the last path. The
 * free functions do the parsing without reports, the object lookup and the running of frames up to
 * a limit.
 */
#include "scenario/ScenarioArgs.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/engine/Runtime.h"

#if __has_include("gameplay/CharacterControl.h")
#include "gameplay/CharacterControl.h"
#define HS_HAVE_BULL 1
#endif

namespace hs {

// stof stops at the first character it cannot use, so "1.5x" is caught by the length check, and
// "inf" and "nan", which stof accepts, by isfinite. out is left alone on failure.
bool parseScenarioFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  try {
    std::size_t used = 0;
    float v = std::stof(s, &used);
    if (used != s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
  } catch (...) {
    return false;  // not a number, or out of the float range
  }
}

bool parseScenarioInt(const std::string& s, int32_t& out) {
  // from_chars may write out before the end check refuses the word: "12a" leaves 12 there. A
  // leading + is refused.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool parseScenarioBool(const std::string& s, bool& out) {
  if (s == "true") return out = true, true;
  if (s == "false") return out = false, true;
  return false;
}

std::string scenarioNumberText(float f) {
  std::ostringstream o;
  o << (f == 0.0f ? 0.0f : f);  // no "-0"
  return o.str();
}

std::string scenarioBoolText(bool b) { return b ? "true" : "false"; }

// Example: 0.51 s at 0.02 s a frame is 25.5, so 26 frames; 0 s gives 0. The 1e-4 taken off keeps a
// quotient such as 25.000001 at 25 rather than 26.
bool scenarioFrameCount(double seconds, double frameSeconds, int32_t& frames) {
  if (!std::isfinite(seconds) || !std::isfinite(frameSeconds) || seconds < 0 || frameSeconds <= 0) return false;
  // The same rounding as Runtime::seconds, so a wait covers exactly the frames a run would.
  double n = std::ceil(seconds / frameSeconds - 1e-4);
  // Checked before the cast, which is undefined for a value outside int32_t; a quotient that
  // overflowed to infinity is refused here too.
  if (!(n < static_cast<double>(std::numeric_limits<int32_t>::max()))) return false;
  frames = n < 0 ? 0 : static_cast<int32_t>(n);
  return true;
}

bool runScenarioFramesUntil(ScenarioContext& context, float limit, const std::function<bool()>& done) {
  int32_t frames = 0;
  if (!scenarioFrameCount(limit, context.frameSeconds, frames)) return false;
  if (done()) return true;
  for (int32_t i = 0; i < frames; ++i) {
    context.runtime.frames(1, context.frameSeconds);
    // Tested before the quit check, so a condition met in the very frame that asks to quit still
    // counts.
    if (done()) return true;
    if (context.runtime.engine->quitRequested()) break;
  }
  return false;
}

namespace {

// "Name#N" → Name and N (from 1); a plain name gives N = 0.
bool splitIndexed(const std::string& part, std::string& name, int32_t& index) {
  // The last # splits, so "A#B#2" is the second "A#B".
  std::size_t hash = part.rfind('#');
  index = 0;
  name = part;
  if (hash == std::string::npos) return true;
  name = part.substr(0, hash);
  return parseScenarioInt(part.substr(hash + 1), index) && index >= 1;
}

GameObject* nearestWithTag(Engine& engine, const std::string& tag, std::string& error) {
  Vec3 from(0.0f);
#ifdef HS_HAVE_BULL
  if (auto* bull = engine.findObjectOfType<CharacterControl>()) from = bull->transform().position();
#endif
  GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (GameObject* o : engine.findAllWithTag(tag)) {
    float d = distance(o->transform().position(), from);
    // A tie keeps the object found first.
    if (!best || d < bestDistance) best = o, bestDistance = d;
  }
  if (!best) error = "no active object tagged " + tag;
  return best;
}

}  // namespace

GameObject* findScenarioObject(Runtime& runtime, const std::string& path, std::string& error) {
  Engine& engine = *runtime.engine;
  if (path.rfind("nearest ", 0) == 0) return nearestWithTag(engine, path.substr(8), error);
  if (path.find('#') == std::string::npos) {
    GameObject* o = engine.findByPath(path);
    if (!o) error = "no object at '" + path + "'";
    return o;
  }
  // Walk the parts; an indexed part counts the objects of that name at its level, in order.
  std::vector<GameObject*> level;
  // Roots of both scenes form one level, active scene first: with two Civilians there, Civilian#3
  // is the first in the persistent scene.
  for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
    for (const auto& r : s->roots()) level.push_back(r.get());
  GameObject* found = nullptr;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::string name;
    int32_t index = 0;
    if (!splitIndexed(part, name, index)) {
      error = "'" + part + "' in '" + path + "' is not NAME or NAME#N with N from 1";
      return nullptr;
    }
    int32_t seen = 0;
    found = nullptr;
    // The walk never backtracks: "A/B#2" looks only under the first A, even if another A holds two
    // Bs.
    for (GameObject* o : level) {
      if (o->name() != name) continue;
      if (++seen == std::max(index, 1)) {
        found = o;
        break;
      }
    }
    if (!found) {
      error = seen > 0 && index > 0 ? "no object at '" + path + "': only " + std::to_string(seen) + " named " + name
                                    : "no object at '" + path + "'";
      return nullptr;
    }
    if (slash == std::string::npos) return found;
    level.clear();
    for (std::size_t i = 0; i < found->childCount(); ++i) level.push_back(found->child(i));
    start = slash + 1;
  }
}

ScenarioArgs::ScenarioArgs(ScenarioContext& context, const std::vector<std::string>& words, std::size_t first,
                           std::string usage)
    : context_(context), words_(words), next_(first), usage_(std::move(usage)) {}

bool ScenarioArgs::fail(const std::string& why) { return context_.fail(why + " (" + usage_ + ")"); }

bool ScenarioArgs::word(std::string& out, const char* what) {
  if (!more()) return fail(std::string("missing ") + what);
  out = words_[next_++];
  return true;
}

bool ScenarioArgs::object(GameObject*& out) {
  std::string path;
  if (!word(path, "PATH")) return false;
  // The two words are joined with a space because findScenarioObject recognises the "nearest "
  // prefix.
  if (path == "nearest") {
    std::string tag;
    if (!word(tag, "TAG after nearest")) return false;
    path += " " + tag;
  }
  std::string error;
  lastPath_ = path;
  out = findScenarioObject(context_.runtime, path, error);
  return out || fail(error);
}

bool ScenarioArgs::component(GameObject& object, Component*& out, std::string* typeName) {
  std::string name;
  if (!word(name, "TYPE")) return false;
  const ComponentType* type = context_.runtime.types.find(name);
  if (!type) return fail("no component type '" + name + "'");
  out = object.getComponent(*type);
  if (typeName) *typeName = name;
  return out || fail("'" + lastPath_ + "' has no " + name);
}

bool ScenarioArgs::number(float& out, const char* what) {
  std::string w;
  if (!word(w, what)) return false;
  return parseScenarioFloat(w, out) || fail(std::string(what) + " must be a finite number, not '" + w + "'");
}

bool ScenarioArgs::nonNegative(float& out, const char* what) {
  if (!number(out, what)) return false;
  return out >= 0 || fail(std::string(what) + " must not be negative");
}

bool ScenarioArgs::count(int32_t& out, const char* what) {
  std::string w;
  if (!word(w, what)) return false;
  return (parseScenarioInt(w, out) && out >= 0) || fail(std::string(what) + " must be a count (0 or more), not '" + w + "'");
}

bool ScenarioArgs::boolean(bool& out, const char* what) {
  std::string w;
  if (!word(w, what)) return false;
  return parseScenarioBool(w, out) || fail(std::string(what) + " must be true or false, not '" + w + "'");
}

// n must be at most 4, the size of names, and out needs room for n floats.
bool ScenarioArgs::vec(float* out, int n) {
  static const char* names[] = {"X", "Y", "Z", "W"};
  for (int i = 0; i < n; ++i)
    if (!number(out[i], names[i])) return false;
  return true;
}

bool ScenarioArgs::optionalNumber(float& out, float fallback, const char* what, bool nonNegativeOnly) {
  if (!more()) {
    out = fallback;
    return true;
  }
  return nonNegativeOnly ? nonNegative(out, what) : number(out, what);
}

// words_[next_] is evaluated only when a word is left, so the index is in range.
bool ScenarioArgs::end() { return !more() || fail("unexpected '" + words_[next_] + "'"); }

}  // namespace hs
