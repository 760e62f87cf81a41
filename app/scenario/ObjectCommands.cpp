/*
 * Registers the scenario commands that inspect and edit live objects: transform and body vectors,
 * component fields, animator parameters, counts of components and sounds, and direct changes to
 * the scene. A handler wraps its words in a ScenarioArgs, takes typed values in written order and
 * makes sure that no words are left over before it acts, so a line with a stray word changes
 * nothing. Field commands go through findField, which turns a dotted path into a type and an
 * address, and then let FieldValues.h print, compare or write there. Commands starting with print
 * or expect read state, and the others change it.
 */
#include <cmath>
#include <ostream>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "scenario/FieldValues.h"
#include "scenario/RunnerCommands.h"
#include "scenario/ScenarioArgs.h"

#if __has_include("platform/world/Rigidbody.h")
#include "platform/world/Animator.h"
#include "platform/world/Rigidbody.h"
// Lets the program build without the world module: "velocity" then reports that there is no
// Rigidbody, and the animator commands are not registered.
#define HS_HAVE_WORLD 1
#endif

namespace hs {

// Goes through the silent back-end's list of started voices: started counts those of the clip, and
// playing counts the ones among them still active, so playing cannot exceed started. Three starts
// of which two have ended give 3 and 1. With another back-end the result is false and both counts
// keep their old values. It stands outside the unnamed namespace so that other files can call it.
bool scenarioClipCounts(Runtime& runtime, const std::string& clip, int32_t& started, int32_t& playing) {
  auto* silent = dynamic_cast<SilentAudioBackend*>(&runtime.audio->backend());
  if (!silent) return false;
  started = playing = 0;
  for (const auto& v : silent->started()) {
    if (v.clip != clip) continue;
    ++started;
    if (silent->voiceActive(v.voice)) ++playing;
  }
  return true;
}

namespace {

// Used for offsets and for vectors other than rotations, in the vector's own units. Rotations and
// component fields have their own defaults below.
constexpr float kDefaultTolerance = 1e-3f;

std::string vecText(const float* v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? " " : "") + scenarioNumberText(v[i]);
  return out;
}

// A vector an object has: where it is, how it is turned, how fast its body moves, its size, its
// place in its UI rectangle. Reads into `out`; false with `why` set when the object has none.
struct VectorProbe {
  // Also the last word of the two commands made from the probe, "print NAME" and "expect NAME".
  const char* name;
  // At most 3, since the callers pass read an array of three floats.
  int size;
  bool rotation;  // compared as a turn: Euler triples naming the same rotation are equal
  // The text in why follows the quoted object path in the message, so it starts with a verb, as in
  // "has no Rigidbody".
  std::function<bool(GameObject&, float* out, std::string& why)> read;
};

// The registered handlers keep references to these entries. The list is static and const, so the
// entries neither move nor go away while commands can still run.
const std::vector<VectorProbe>& vectorProbes() {
  static const std::vector<VectorProbe> probes = {
      {"position", 3, false,
       [](GameObject& o, float* out, std::string&) {
         Vec3 p = o.transform().position();
         out[0] = p.x, out[1] = p.y, out[2] = p.z;
         return true;
       }},
      {"rotation", 3, true,
       [](GameObject& o, float* out, std::string&) {
         // These angles are for display; "expect rotation" compares the transform's rotation
         // itself.
         Vec3 e = o.transform().eulerAngles();
         out[0] = e.x, out[1] = e.y, out[2] = e.z;
         return true;
       }},
      {"velocity", 3, false,
       [](GameObject& o, float* out, std::string& why) {
#ifdef HS_HAVE_WORLD
         if (auto* body = o.getComponent<Rigidbody>()) {
           Vec3 v = body->velocity();
           out[0] = v.x, out[1] = v.y, out[2] = v.z;
           return true;
         }
#endif
         (void)out;
         // Reached when the object has no body, and in a build without the world module for any
         // object. The cast above it keeps out from counting as an unused parameter in that build.
         why = "has no Rigidbody";
         return false;
       }},
      {"scale", 3, false,
       [](GameObject& o, float* out, std::string&) {
         Vec3 s = o.transform().lossyScale();
         out[0] = s.x, out[1] = s.y, out[2] = s.z;
         return true;
       }},
      {"anchored", 2, false,
       [](GameObject& o, float* out, std::string& why) {
         auto* rect = o.getComponent<RectTransform>();
         if (!rect) return why = "has no RectTransform", false;
         // Fills two of the caller's three floats; the probe's size of 2 keeps the third out of
         // texts and comparisons.
         out[0] = rect->anchoredPosition.x, out[1] = rect->anchoredPosition.y;
         return true;
       }},
  };
  return probes;
}

std::string axes(int n) { return n == 2 ? "X Y" : "X Y Z"; }

// Where one object is as seen from another: in its heading's frame, so "0 6 -8" is six up and
// eight behind whichever way it faces.
void addOffsetCommand(ScenarioCommands& commands) {
  commands.add("expect offset", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect offset PATH FROM X Y Z [TOL]");
    GameObject *o = nullptr, *from = nullptr;
    float want[3] = {0, 0, 0}, tolerance = 0;
    if (!args.object(o)) return false;
    // Saved now because reading FROM replaces lastPath(), and the failure message names both
    // objects.
    std::string path = args.lastPath();
    if (!args.object(from) || !args.vec(want, 3) || !args.optionalNumber(tolerance, kDefaultTolerance, "TOL", true) ||
        !args.end())
      return false;
    // The inverse rotation turns the world difference into FROM's own axes. If FROM is turned so
    // that its +z points along world +x, an object 8 further along world x reads as "0 0 8".
    // FROM's scale is not divided out, so the numbers stay in world units.
    Vec3 local = glm::inverse(from->transform().rotation()) * (o->transform().position() - from->transform().position());
    float got[3] = {local.x, local.y, local.z};
    bool same = true;
    // Each axis is held to the tolerance by itself, so the total distance may be somewhat larger
    // than TOL.
    for (int i = 0; i < 3; ++i) same = same && std::abs(got[i] - want[i]) <= tolerance;
    return same || c.fail("expected " + path + " at " + vecText(want, 3) + " from " + args.lastPath() + " within " +
                          scenarioNumberText(tolerance) + ", got " + vecText(got, 3));
  });
}

// Makes a print and an expect command from one probe. The handlers hold the probe by reference, so
// it must outlive the commands, while name is copied because the local string ends with this
// function.
void addVectorProbe(ScenarioCommands& commands, const VectorProbe& probe) {
  const std::string name = probe.name;
  commands.add("print " + name, [&probe, name](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "print " + name + " PATH");
    GameObject* o = nullptr;
    if (!args.object(o) || !args.end()) return false;
    float got[3] = {0, 0, 0};
    std::string why;
    if (!probe.read(*o, got, why)) return c.fail("'" + args.lastPath() + "' " + why);
    c.out << name << " " << args.lastPath() << " = " << vecText(got, probe.size) << "\n";
    return true;
  });
  commands.add("expect " + name, [&probe, name](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect " + name + " PATH " + axes(probe.size) + " [TOL]");
    GameObject* o = nullptr;
    float want[3] = {0, 0, 0}, got[3] = {0, 0, 0};
    float tolerance = 0;
    const char* tolName = probe.rotation ? "TOL (degrees)" : "TOL";
    // Without a TOL, rotations get 0.1 degrees and the other vectors get kDefaultTolerance.
    if (!args.object(o) || !args.vec(want, probe.size) ||
        !args.optionalNumber(tolerance, probe.rotation ? 0.1f : kDefaultTolerance, tolName, true) || !args.end())
      return false;
    std::string why;
    if (!probe.read(*o, got, why)) return c.fail("'" + args.lastPath() + "' " + why);
    bool same = true;
    if (probe.rotation) {
      // Compares the rotations and leaves got for the message. "0 190 0" and "0 -170 0" name the
      // same turn, though their numbers lie 360 apart.
      same = angleBetween(o->transform().rotation(), eulerToQuat(Vec3(want[0], want[1], want[2]))) <= tolerance;
    } else {
      for (int i = 0; i < probe.size; ++i) same = same && std::abs(got[i] - want[i]) <= tolerance;
    }
    return same || c.fail("expected " + name + " of " + args.lastPath() + " to be " + vecText(want, probe.size) + " within " +
                          scenarioNumberText(tolerance) + ", got " + vecText(got, probe.size));
  });
}

// A declared field of a component on an object: PATH TYPE FIELD, where FIELD may go on into a
// record's fields and a list's entries ("levels.0.targetKills", from 0).
struct FieldTarget {
  Component* component = nullptr;
  // Describes what lies at address; findField sets the two together, once the whole path has been
  // resolved.
  const FieldType* type = nullptr;
  // Points into the component or into a list it holds, so it is good only while the component
  // lives and no list along the path is resized.
  void* address = nullptr;
  std::string name;  // as written
};

// Walks the path one part at a time, keeping the current type and address in step. For
// "levels.0.targetKills", "levels" is found in the component's schema and is a list, "0" moves to
// its first entry, and "targetKills" is then found in that entry's record schema. An empty part,
// as in "a..b", is looked up like any other. On failure target may already have its component and
// name, but its type and address are unset.
bool findField(ScenarioArgs& args, FieldTarget& target) {
  GameObject* object = nullptr;
  std::string typeName, path;
  if (!args.object(object) || !args.component(*object, target.component, &typeName) || !args.word(path, "FIELD"))
    return false;
  target.name = path;
  const SchemaBase* schema = &target.component->type().schema;
  // Names the thing being searched in error messages: first the component type, later the path
  // walked so far.
  std::string owner = typeName;
  void* address = target.component;
  const FieldType* type = nullptr;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = path.find('.', start);
    std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // After a list the next part has to be an entry number, whatever the entries are. If the entry
    // is itself a list, the following part is a number again.
    if (type && type->kind == FieldKind::Array) {
      int32_t index = -1;
      const std::size_t size = type->size(address);
      // Valid numbers run from 0 to size - 1, so an empty list refuses all of them.
      if (!parseScenarioInt(part, index) || index < 0 || static_cast<std::size_t>(index) >= size)
        return args.fail(owner + " has " + std::to_string(size) + " entries, numbered from 0: no entry '" + part + "'");
      address = type->at(address, static_cast<std::size_t>(index));
      type = type->element;
    } else {
      // No schema means the part before was not a record, so the path cannot go on; the x of a
      // Vec3 field, for example, has no path of its own. On the first pass the component's schema
      // is set, so type is not null when this message reads it.
      if (!schema) return args.fail(owner + " is " + fieldKindName(*type) + " and has no field '" + part + "'");
      const FieldInfo* field = schema->findField(part);
      if (!field) return args.fail(owner + " declares no field '" + part + "' (its fields: " + fieldNames(*schema) + ")");
      address = field->address(address);
      type = field->type;
    }
    // For "levels.0.targetKills" this is "levels", then "levels.0". At the last part dot is npos,
    // and substr gives the whole path.
    owner = path.substr(0, dot);
    // Null for a list as well, which does no harm because the list branch above comes before the
    // schema test.
    schema = type->kind == FieldKind::Record ? type->record() : nullptr;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  target.type = type;
  target.address = address;
  return true;
}

// The value words of a field, exactly as many as its kind takes.
bool fieldWords(ScenarioArgs& args, const FieldTarget& field, std::vector<std::string>& words) {
  int n = fieldValueWords(*field.type);
  // Zero words stands for a list, record, curve or binding. Stopping here gives a message about
  // the field's kind, not one about a missing value.
  if (n == 0) return args.fail("field " + field.name + " is " + fieldKindName(*field.type) + ", not a plain value");
  for (int i = 0; i < n; ++i) {
    std::string w;
    if (!args.word(w, ("VALUE (" + fieldKindName(*field.type) + ")").c_str())) return false;
    words.push_back(w);
  }
  return true;
}

// The kinds that take a TOL after their value. Integers are left out because they compare exactly,
// so a number after an integer value is refused as a leftover word.
bool isNumeric(const FieldType& type) {
  switch (type.kind) {
    case FieldKind::Float:
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Vec4:
    case FieldKind::Quat: return true;
    default: return false;
  }
}

void addFieldCommands(ScenarioCommands& commands) {
  commands.add("print field", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "print field PATH TYPE FIELD");
    FieldTarget field;
    if (!findField(args, field) || !args.end()) return false;
    c.out << "field " << args.lastPath() << " " << field.component->type().name << "." << field.name << " = "
          << fieldValueText(*field.type, field.address) << "\n";
    return true;
  });
  commands.add("expect field", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect field PATH TYPE FIELD VALUE [TOL]");
    FieldTarget field;
    std::vector<std::string> value;
    if (!findField(args, field) || !fieldWords(args, field, value)) return false;
    float tolerance = 0;
    if (isNumeric(*field.type)) {
      // The value words are already taken, so on a Vec3 field "1 2 3 0.5" ends with a tolerance of
      // 0.5. For a Quat it is an angle in degrees, hence the wider default.
      const float fallback = field.type->kind == FieldKind::Quat ? 0.1f : 1e-4f;
      if (!args.optionalNumber(tolerance, fallback, "TOL", true)) return false;
    }
    if (!args.end()) return false;
    std::string error;
    if (fieldValueEquals(c.runtime, *field.type, field.address, value, tolerance, error)) return true;
    // A false comparison with error set means that a word could not be read as this kind; with
    // error empty, the value simply differs. That is why error has to start out empty.
    if (!error.empty()) return args.fail(field.name + " takes " + fieldKindName(*field.type) + ": " + error);
    std::string want;
    for (const auto& v : value) want += (want.empty() ? "" : " ") + v;
    return c.fail("expected " + field.component->type().name + "." + field.name + " of " + args.lastPath() + " to be " +
                  want + ", got " + fieldValueText(*field.type, field.address));
  });
  commands.add("set list", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "set list PATH TYPE FIELD LENGTH");
    FieldTarget field;
    int32_t length = 0;
    if (!findField(args, field)) return false;
    if (field.type->kind != FieldKind::Array) return args.fail("field " + field.name + " is " + fieldKindName(*field.type) + ", not a list");
    if (!args.count(length, "LENGTH") || !args.end()) return false;
    // Beyond any list a scene holds; a typo of a few digits must not take all the memory there is.
    constexpr int32_t kLongest = 100000;
    // The limit itself is allowed. It is tested before resize, so a refused length leaves the list
    // as it was.
    if (length > kLongest) return args.fail("LENGTH must be at most " + std::to_string(kLongest));
    // Entries kept keep their values; new ones start as a fresh entry would (empty references).
    field.type->resize(field.address, static_cast<std::size_t>(length));
    return true;
  });
  commands.add("set curve", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "set curve PATH TYPE FIELD TIME VALUE [TIME VALUE ...]");
    FieldTarget field;
    if (!findField(args, field)) return false;
    if (field.type->kind != FieldKind::Curve)
      return args.fail("field " + field.name + " is " + fieldKindName(*field.type) + ", not a curve");
    std::vector<Keyframe> keys;
    // The test for empty keys forces one pass, so a line with no key at all fails on its missing
    // TIME. A TIME without its VALUE fails in the same way.
    while (args.more() || keys.empty()) {
      Keyframe k;
      if (!args.number(k.time, "TIME") || !args.number(k.value, "VALUE")) return false;
      // Strictly growing times also keep the slope's divisor below from being zero.
      if (!keys.empty() && k.time <= keys.back().time) return args.fail("TIME must grow from key to key");
      keys.push_back(k);
    }
    // Straight from key to key, flat beyond the first and the last.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
      // Keys at (0, 1) and (2, 5) give a slope of (5 - 1) / (2 - 0) = 2, used as the tangent
      // leaving the first and entering the second. A single key has no segment and skips the loop.
      // The first key's inTangent and the last one's outTangent keep the defaults of Keyframe.
      float slope = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
      keys[i].outTangent = slope;
      keys[i + 1].inTangent = slope;
    }
    *static_cast<AnimationCurve*>(field.address) = AnimationCurve(std::move(keys));
    return true;
  });
  commands.add("set field", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "set field PATH TYPE FIELD VALUE");
    FieldTarget field;
    std::vector<std::string> value;
    // The value words and the end of the line are checked before anything is written.
    if (!findField(args, field) || !fieldWords(args, field, value) || !args.end()) return false;
    std::string error;
    return setFieldValue(c.runtime, *field.type, field.address, value, error) ||
           args.fail(field.name + " takes " + fieldKindName(*field.type) + ": " + error);
  });
}

void addAnimatorCommands(ScenarioCommands& commands) {
#ifdef HS_HAVE_WORLD
  // Reads PATH and finds its Animator, failing with a message when there is none. The handlers
  // capture this lambda by copy, since the local one is gone by the time they run.
  auto animatorOf = [](ScenarioArgs& args, GameObject*& o, Animator*& animator) {
    if (!args.object(o)) return false;
    animator = o->getComponent<Animator>();
    return animator || args.fail("'" + args.lastPath() + "' has no Animator");
  };
  commands.add("print animator", [animatorOf](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "print animator PATH PARAM");
    GameObject* o = nullptr;
    Animator* a = nullptr;
    std::string param;
    if (!animatorOf(args, o, a) || !args.word(param, "PARAM") || !args.end()) return false;
    // Nothing here knows which kind PARAM is, so the one name is read as a float, a bool and a
    // trigger count.
    c.out << "animator " << args.lastPath() << " " << param << " = float " << scenarioNumberText(a->getFloat(param))
          << ", bool " << scenarioBoolText(a->getBool(param)) << ", trigger " << a->triggerCount(param) << "\n";
    return true;
  });
  commands.add("expect animator", [animatorOf](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect animator PATH PARAM NUMBER [TOL] | PATH PARAM true|false");
    GameObject* o = nullptr;
    Animator* a = nullptr;
    std::string param, value;
    if (!animatorOf(args, o, a) || !args.word(param, "PARAM") || !args.word(value, "VALUE")) return false;
    bool wantBool = false;
    // The word itself picks the check: if it reads as a bool, the parameter is tested as a bool or
    // trigger and no TOL may follow. Otherwise it must be a number and is compared with the float.
    if (parseScenarioBool(value, wantBool)) {
      if (!args.end()) return false;
      // A trigger counts as true while it is set and not yet consumed.
      bool got = a->getBool(param) || a->triggerCount(param) > 0;
      return got == wantBool || c.fail("expected animator " + param + " of " + args.lastPath() + " to be " + value +
                                       ", got " + scenarioBoolText(got));
    }
    float want = 0, tolerance = 0;
    if (!parseScenarioFloat(value, want)) return args.fail("VALUE must be a finite number or true/false, not '" + value + "'");
    if (!args.optionalNumber(tolerance, 1e-4f, "TOL", true) || !args.end()) return false;
    float got = a->getFloat(param);
    return std::abs(got - want) <= tolerance ||
           c.fail("expected animator " + param + " of " + args.lastPath() + " to be " + value + ", got " + scenarioNumberText(got));
  });
#else
  (void)commands;
#endif
}

void addCountCommands(ScenarioCommands& commands) {
  commands.add("expect components-at", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect components-at PATH TYPE N");
    GameObject* o = nullptr;
    std::string typeName;
    int32_t want = 0;
    if (!args.object(o) || !args.word(typeName, "TYPE")) return false;
    const ComponentType* type = c.runtime.types.find(typeName);
    // Refusing an unknown type keeps a misspelled name from passing as a count of 0.
    if (!type) return args.fail("no component type '" + typeName + "'");
    if (!args.count(want, "N") || !args.end()) return false;
    int32_t got = 0;
    for (const auto& comp : o->components())
      if (type->isInstance(*comp)) ++got;
    return got == want || c.fail("expected " + std::to_string(want) + " " + typeName + " on " + args.lastPath() + ", got " +
                                 std::to_string(got));
  });
  commands.add("expect playing", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect playing CLIP N");
    std::string clip;
    int32_t want = 0, started = 0, playing = 0;
    if (!args.word(clip, "CLIP") || !args.count(want, "N") || !args.end()) return false;
    // Clips are matched by name alone and not looked up among the assets, so a name that was never
    // started counts as 0.
    if (!scenarioClipCounts(c.runtime, clip, started, playing)) return c.fail("expect playing needs the silent audio back-end");
    return playing == want || c.fail("expected clip " + clip + " sounding " + std::to_string(want) + " time(s) now, got " +
                                     std::to_string(playing));
  });
}

void addWorldEdits(ScenarioCommands& commands) {
  commands.add("set active", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "set active PATH true|false");
    GameObject* o = nullptr;
    bool active = false;
    if (!args.object(o) || !args.boolean(active, "the state") || !args.end()) return false;
    o->setActive(active);
    return true;
  });
  commands.add("place", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 1, "place PATH X Y Z [YAW [PITCH [ROLL]]]");
    GameObject* o = nullptr;
    float p[3] = {0, 0, 0};
    if (!args.object(o) || !args.vec(p, 3)) return false;
    // Must be asked before the optional angles are read, as reading uses up the words. "place P 1
    // 2 3" keeps the object's rotation, while "place P 1 2 3 0" turns it to zero.
    bool turn = args.more();
    float yaw = 0, pitch = 0, roll = 0;
    // The line gives yaw first, because that is the angle most often wanted alone, and the call
    // below puts them in x, y, z order: "90 10 5" becomes Vec3(10, 90, 5).
    if (!args.optionalNumber(yaw, 0.0f, "YAW", false) || !args.optionalNumber(pitch, 0.0f, "PITCH", false) ||
        !args.optionalNumber(roll, 0.0f, "ROLL", false) || !args.end())
      return false;
    o->transform().setPosition(Vec3(p[0], p[1], p[2]));
    // Euler angles as the engine reads them: pitch about x, yaw about y, roll about z.
    if (turn) o->transform().setRotation(eulerToQuat(Vec3(pitch, yaw, roll)));
    return true;
  });
  commands.add("spawn", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 1, "spawn TEMPLATE X Y Z [YAW]");
    std::string name;
    float p[3] = {0, 0, 0}, yaw = 0;
    if (!args.word(name, "TEMPLATE") || !args.vec(p, 3) || !args.optionalNumber(yaw, 0.0f, "YAW", false) || !args.end())
      return false;
    Engine& engine = *c.runtime.engine;
    TemplateRef t = engine.assets().findTemplate(name);
    if (!t) return args.fail("no template '" + name + "'");
    GameObject* o = engine.instantiate(t, Vec3(p[0], p[1], p[2]), eulerToQuat(Vec3(0.0f, yaw, 0.0f)));
    if (!o) return args.fail("template '" + name + "' could not be built");
    // Tell the copy's name so later lines can reach it.
    int32_t index = 0;
    // Counts the roots of the same name up to and including the new one, so numbering starts at 1.
    // With two roots named "Box" ahead of the copy, the line reads "spawned Box#3".
    for (const auto& r : engine.activeScene().roots()) {
      if (r->name() == o->name()) ++index;
      if (r.get() == o) break;
    }
    c.out << "spawned " << o->name() << "#" << index << "\n";
    return true;
  });
  commands.add("destroy", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 1, "destroy PATH");
    GameObject* o = nullptr;
    if (!args.object(o) || !args.end()) return false;
    c.runtime.engine->destroy(o);
    return true;
  });
  commands.add("screen", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 1, "screen W H");
    int32_t width = 0, height = 0;
    if (!args.count(width, "W") || !args.count(height, "H") || !args.end()) return false;
    // Beyond any real display, and far from where canvas arithmetic in floats loses whole pixels.
    constexpr int32_t kLargest = 16384;
    // Both ends are allowed, so 1 and 16384 pass. The test comes before setScreenSize, and a
    // refused size leaves the screen as it was.
    if (width < 1 || height < 1 || width > kLargest || height > kLargest)
      return args.fail("W and H must be whole pixels from 1 to " + std::to_string(kLargest));
    c.runtime.engine->setScreenSize(width, height);
    return true;
  });
}

}  // namespace

void addObjectCommands(ScenarioCommands& commands) {
  // The loop variable has to be a reference: the handlers keep the address of the probe, and a
  // copy would be gone after each pass.
  for (const auto& probe : vectorProbes()) addVectorProbe(commands, probe);
  addOffsetCommand(commands);
  addFieldCommands(commands);
  addAnimatorCommands(commands);
  addCountCommands(commands);
  addWorldEdits(commands);
}

}  // namespace hs
