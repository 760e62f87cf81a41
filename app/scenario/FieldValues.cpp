/*
 * Prints, compares and writes one component field through a raw address, picking the C++ type
 * behind it from FieldType::kind. A caller asks fieldValueWords for the number of words, gathers
 * exactly that many and hands them to fieldValueEquals or setFieldValue; the number parsing writes
 * one float per word and relies on that count. Nothing here checks the address against the type,
 * so both must come from the same walk through a schema. Objects and assets named by a word are
 * looked up in the Runtime when they are set, while a comparison looks up objects only.
 */
#include "scenario/FieldValues.h"

#include <cmath>
#include <cstring>

#include "platform/engine/Runtime.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "scenario/ScenarioArgs.h"

namespace hs {

namespace {

// Counts scenario numbers, not stored floats: a Quat is written as three Euler angles, so this
// size must not be used to copy a Quat's memory. For the Vec kinds the two counts agree.
int vectorSize(FieldKind kind) {
  switch (kind) {
    case FieldKind::Vec2: return 2;
    case FieldKind::Vec3: return 3;
    case FieldKind::Quat: return 3;
    case FieldKind::Vec4: return 4;
    default: return 0;
  }
}

// Every Ref<T> is one handle: a component reference is read as a reference to any object.
Object* referenced(void* address) {
  // The handle's bytes are copied into a local Ref<Object> instead of being read through a pointer
  // of the wrong type. This holds only while all Ref<T> share one layout; the assert checks the
  // size for two of them.
  Ref<Object> ref;
  static_assert(sizeof(Ref<Object>) == sizeof(Ref<Component>));
  std::memcpy(static_cast<void*>(&ref), address, sizeof ref);
  return ref.get();
}

std::string objectText(const GameObject* o) { return o ? o->path() : "null"; }

// Writes words.size() floats, so out must have room for that many. On a bad word the floats before
// it are already written, which is why the vector cases parse into a local array first.
bool numbers(const std::vector<std::string>& words, float* out, std::string& error) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!parseScenarioFloat(words[i], out[i])) {
      error = "'" + words[i] + "' is not a finite number";
      return false;
    }
  }
  return true;
}

// The object a reference value names: "null" or a path.
bool referencedObject(Runtime& runtime, const std::string& word, GameObject*& out, std::string& error) {
  // A null out has two meanings: the word "null" with a true result, or a failed lookup with a
  // false one. Callers have to test the result, not the pointer.
  out = nullptr;
  if (word == "null") return true;
  out = findScenarioObject(runtime, word, error);
  return out != nullptr;
}

}  // namespace

int fieldValueWords(const FieldType& type) {
  switch (type.kind) {
    case FieldKind::Int:
    case FieldKind::Float:
    case FieldKind::Bool:
    case FieldKind::String:
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::TemplateRef:
    case FieldKind::Clip:
    case FieldKind::Sprite: return 1;
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Vec4:
    case FieldKind::Quat: return vectorSize(type.kind);
    default: return 0;
  }
}

// The texts are made to follow "is" and "takes" in messages, as in "field F is a list, not a plain
// value". With no default in the switch, a compiler that checks enum switches can point out a kind
// that was left out.
std::string fieldKindName(const FieldType& type) {
  switch (type.kind) {
    case FieldKind::Int: return "an integer";
    case FieldKind::Float: return "a number";
    case FieldKind::Bool: return "true or false";
    case FieldKind::String: return "a text";
    case FieldKind::Vec2: return "two numbers";
    case FieldKind::Vec3: return "three numbers";
    case FieldKind::Vec4: return "four numbers";
    case FieldKind::Quat: return "three angles in degrees";
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: return "an object path or null";
    case FieldKind::TemplateRef: return "a template name or null";
    case FieldKind::Clip: return "a clip name or null";
    case FieldKind::Sprite: return "a sprite name or null";
    case FieldKind::Curve: return "a curve";
    case FieldKind::Record: return "a record";
    case FieldKind::Array: return "a list";
    case FieldKind::Binding: return "a binding";
  }
  return "a value";
}

std::string fieldValueText(const FieldType& type, void* address) {
  switch (type.kind) {
    case FieldKind::Int: return std::to_string(*static_cast<int32_t*>(address));
    case FieldKind::Float: return scenarioNumberText(*static_cast<float*>(address));
    case FieldKind::Bool: return scenarioBoolText(*static_cast<bool*>(address));
    case FieldKind::String: return "\"" + *static_cast<std::string*>(address) + "\"";
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Vec4:
    case FieldKind::Quat: {
      // All vector kinds are widened to a Vec4 padded with zeros, and the loop then prints just
      // the components the kind has. A Vec2 of 3 and 4 becomes 3, 4, 0, 0 and prints two numbers.
      Vec4 v(0.0f);
      if (type.kind == FieldKind::Vec2) v = Vec4(*static_cast<Vec2*>(address), 0, 0);
      if (type.kind == FieldKind::Vec3) v = Vec4(*static_cast<Vec3*>(address), 0);
      if (type.kind == FieldKind::Vec4) v = *static_cast<Vec4*>(address);
      // Several Euler triples name one rotation, so the angles printed may differ from the ones a
      // scenario set.
      if (type.kind == FieldKind::Quat) v = Vec4(quatToEuler(*static_cast<Quat*>(address)), 0);
      std::string out;
      for (int i = 0; i < vectorSize(type.kind); ++i) out += (i ? " " : "") + scenarioNumberText(v[i]);
      return out;
    }
    case FieldKind::ObjectRef: return objectText(static_cast<Ref<GameObject>*>(address)->get());
    case FieldKind::ComponentRef: {
      // The text is the path of the object that carries the component, so references to two
      // components on the same object read alike.
      auto* c = dynamic_cast<Component*>(referenced(address));
      return c ? c->gameObject().path() : "null";
    }
    case FieldKind::TemplateRef: {
      const auto& t = *static_cast<TemplateRef*>(address);
      return t ? t->name : "null";
    }
    case FieldKind::Clip: {
      const auto& c = *static_cast<ClipRef*>(address);
      return c ? c->name : "null";
    }
    case FieldKind::Sprite: {
      const auto& s = *static_cast<SpriteRef*>(address);
      return s ? s->name : "null";
    }
    case FieldKind::Array: return "a list of " + std::to_string(type.size(address));
    case FieldKind::Curve: {
      std::string out = "a curve";
      // 7 is the length of "a curve", which marks the first key: two keys give "a curve through T
      // V, T V". Changing that opening text means changing the number too.
      for (const Keyframe& k : static_cast<AnimationCurve*>(address)->keys())
        out += (out.size() == 7 ? " through " : ", ") + scenarioNumberText(k.time) + " " + scenarioNumberText(k.value);
      return out;
    }
    default: return fieldKindName(type);
  }
}

bool fieldValueEquals(Runtime& runtime, const FieldType& type, void* address, const std::vector<std::string>& words,
                      float tolerance, std::string& error) {
  // at() throws on an empty list, so even a kind that is refused further down needs one word to
  // get there.
  const std::string& w = words.at(0);
  switch (type.kind) {
    case FieldKind::Int: {
      int32_t want = 0;
      if (!parseScenarioInt(w, want)) return error = "'" + w + "' is not an integer", false;
      return *static_cast<int32_t*>(address) == want;
    }
    case FieldKind::Float: {
      float want = 0;
      if (!numbers(words, &want, error)) return false;
      // The bound is inclusive, so a tolerance of 0 still accepts an exact match.
      return std::abs(*static_cast<float*>(address) - want) <= tolerance;
    }
    case FieldKind::Bool: {
      bool want = false;
      if (!parseScenarioBool(w, want)) return error = "'" + w + "' is not true or false", false;
      return *static_cast<bool*>(address) == want;
    }
    case FieldKind::String: return *static_cast<std::string*>(address) == w;
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Vec4: {
      float want[4] = {0, 0, 0, 0};
      if (!numbers(words, want, error)) return false;
      // Reads the vector as consecutive floats so that three kinds share one loop. The loop stops
      // at the kind's own size, because a fourth float after a Vec3 would belong to something
      // else.
      const float* got = reinterpret_cast<const float*>(address);
      for (int i = 0; i < vectorSize(type.kind); ++i)
        if (std::abs(got[i] - want[i]) > tolerance) return false;
      return true;
    }
    // Here the tolerance is a single angle between the two rotations, not a bound on each of the
    // three numbers.
    case FieldKind::Quat: {
      float want[3] = {0, 0, 0};
      if (!numbers(words, want, error)) return false;
      // Rotations compare as rotations: Euler triples that name the same turn are equal.
      return angleBetween(*static_cast<Quat*>(address), eulerToQuat(Vec3(want[0], want[1], want[2]))) <= tolerance;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      GameObject* want = nullptr;
      if (!referencedObject(runtime, w, want, error)) return false;
      Object* got = referenced(address);
      // A component reference matches when its component sits on the named object. An empty
      // reference gives a null object, which equals the null that the word "null" stands for.
      if (type.kind == FieldKind::ComponentRef) {
        auto* c = dynamic_cast<Component*>(got);
        return (c ? &c->gameObject() : nullptr) == want;
      }
      return got == want;
    }
    // Templates, clips and sprites compare by name, with "null" for an empty reference. No asset
    // is looked up, so a name that does not exist is a mismatch and leaves error unset.
    default: return fieldValueText(type, address) == w;
  }
}

bool setFieldValue(Runtime& runtime, const FieldType& type, void* address, const std::vector<std::string>& words,
                   std::string& error) {
  const std::string& w = words.at(0);
  switch (type.kind) {
    case FieldKind::Int:
      if (!parseScenarioInt(w, *static_cast<int32_t*>(address))) return error = "'" + w + "' is not an integer", false;
      return true;
    case FieldKind::Float: return numbers(words, static_cast<float*>(address), error);
    case FieldKind::Bool:
      if (!parseScenarioBool(w, *static_cast<bool*>(address))) return error = "'" + w + "' is not true or false", false;
      return true;
    case FieldKind::String: *static_cast<std::string*>(address) = w; return true;
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Vec4: {
      // All words are parsed before the copy, so a bad last number leaves the field as it was
      // instead of half changed.
      float v[4] = {0, 0, 0, 0};
      if (!numbers(words, v, error)) return false;
      std::memcpy(address, v, sizeof(float) * static_cast<std::size_t>(vectorSize(type.kind)));
      return true;
    }
    case FieldKind::Quat: {
      float v[3] = {0, 0, 0};
      if (!numbers(words, v, error)) return false;
      *static_cast<Quat*>(address) = eulerToQuat(Vec3(v[0], v[1], v[2]));
      return true;
    }
    case FieldKind::ObjectRef: {
      GameObject* o = nullptr;
      if (!referencedObject(runtime, w, o, error)) return false;
      *static_cast<Ref<GameObject>*>(address) = Ref<GameObject>(o);
      return true;
    }
    case FieldKind::ComponentRef: {
      GameObject* o = nullptr;
      if (!referencedObject(runtime, w, o, error)) return false;
      // The scenario names an object, and the field's declared type decides which component is
      // taken from it. The word "null" gives no object and so clears the reference.
      Component* c = o ? o->getComponent(*type.componentType()) : nullptr;
      // Tells an object without the needed component from a deliberate "null"; the field keeps its
      // old value.
      if (o && !c) return error = "'" + w + "' has no " + type.componentType()->name, false;
      type.assignComponent(address, c);
      return true;
    }
    case FieldKind::TemplateRef: {
      // Both "null" and an unknown name give an empty reference, so the next line looks at the
      // word to tell them apart. Clips and sprites below follow the same pattern, and a failed
      // lookup returns before the field is touched.
      TemplateRef t = w == "null" ? nullptr : runtime.assets->findTemplate(w);
      if (w != "null" && !t) return error = "no template '" + w + "'", false;
      *static_cast<TemplateRef*>(address) = std::move(t);
      return true;
    }
    case FieldKind::Clip: {
      ClipRef c = w == "null" ? nullptr : runtime.assets->clip(w);
      if (w != "null" && !c) return error = "no clip '" + w + "'", false;
      *static_cast<ClipRef*>(address) = std::move(c);
      return true;
    }
    case FieldKind::Sprite: {
      SpriteRef s = w == "null" ? nullptr : runtime.assets->sprite(w);
      if (w != "null" && !s) return error = "no sprite '" + w + "'", false;
      *static_cast<SpriteRef*>(address) = std::move(s);
      return true;
    }
    default: return error = "the field is " + fieldKindName(type) + ", not a plain value", false;
  }
}

std::string fieldNames(const SchemaBase& schema) {
  std::string out;
  for (const auto& f : schema.fields()) out += (out.empty() ? "" : ", ") + f.name;
  return out.empty() ? "none" : out;
}

}  // namespace hs
