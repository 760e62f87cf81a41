/*
 * Turns scene and template JSON into game objects in two passes. The first builds the object tree,
 * makes components and writes plain field values, while references to objects, components and
 * operations are queued in fixups_. The second, resolveAll, runs once the tree is complete, so a
 * reference may name an object that comes later in the JSON. A wrong value is usually logged and
 * skipped, but passing a size limit sets refused_, which stops the loops and drops the whole load.
 * The counters behind those limits and the placing_ stack are shared by the nested calls.
 */
#include "platform/engine/SceneLoader.h"


#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/ContentJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/log/Log.h"
#include "platform/log/NumberText.h"

namespace hs {

using nlohmann::json;

namespace {

// What a field of each kind takes, for the message about a value that is something else.
const char* expected(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int: return "a whole number within 32 bits";
    case FieldKind::Float: return "a finite number";
    case FieldKind::Bool: return "true or false";
    case FieldKind::String: return "a text";
    case FieldKind::Vec2: return "a list of 2 finite numbers";
    case FieldKind::Vec3: return "a list of 3 finite numbers";
    case FieldKind::Vec4: return "a list of 4 finite numbers";
    // Rotations are written as three angles; readValue turns them into a quaternion.
    case FieldKind::Quat: return "a list of 3 finite angles";
    case FieldKind::TemplateRef: return "a template name";
    case FieldKind::Clip: return "a clip name";
    case FieldKind::Sprite: return "a sprite name";
    case FieldKind::Curve: return "a list of keys [time, value, inTangent, outTangent]";
    case FieldKind::Record: return "an object of fields";
    case FieldKind::Array: return "a list";
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: return "an object path";
    case FieldKind::Binding: return "a binding {\"target\": path, \"op\": name}";
  }
  // Reached only by a value outside the enumerators above.
  return "another kind of value";
}

// A number text as short as it reads back: "0.05", "99", "2147483647".
std::string numberText(double v) { return shortestText(v); }

// Whether a number lies within the field's bounds; one line naming the place when not.
bool inRange(double v, const json& value, const FieldRange* range, const Where& where, Log& log) {
  // The bounds are inclusive, and a field without a range takes any number. A double holds every
  // 32-bit int exactly, so one check serves both Int and Float.
  if (!range || (v >= range->min && v <= range->max)) return true;
  where.warn(log, "Expected a number from " + numberText(range->min) + " to " + numberText(range->max) + ", found " +
                      quoteValue(value));
  return false;
}

}  // namespace

// Does nothing when the target gives no component or op is null. The argument is the one
// resolveBinding stored.
void OpBinding::invoke() const {
  if (Component* c = target.get(); c && op) op->call(*c, arg);
}

// The parsed document stays in this frame until loadDocument returns; the queued references point
// into it, so it must not go earlier.
bool SceneLoader::loadScene(const std::filesystem::path& file, Scene& into) {
  const std::string source = "Scene file " + file.string();
  std::optional<json> doc = readContentFile(file, source, engine_.log());
  return doc && loadDocument(*doc, source, into);
}

bool SceneLoader::loadSceneText(std::string_view text, const std::string& source, Scene& into) {
  std::optional<json> doc = parseContent(text, source, engine_.log());
  return doc && loadDocument(*doc, source, into);
}

// All or nothing on refusal: the roots gather in a local vector and reach the scene only when the
// whole list was built. A single entry that yields no object is just left out, and the load still
// returns true.
bool SceneLoader::loadDocument(const json& doc, const std::string& source, Scene& into) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    engine_.log().error(source + " is not a valid scene (JSON with an \"objects\" list)");
    return false;
  }
  // resolvePath searches this scene's roots before it asks the engine. The pointer keeps this
  // value after the load.
  scene_ = &into;
  const Where root(source);
  const Where objects = root.key("objects");
  std::vector<std::unique_ptr<GameObject>> roots;
  const json& list = doc["objects"];
  for (std::size_t i = 0; i < list.size() && !refused_; ++i) {
    if (auto object = buildObject(list[i], nullptr, 0, objects.at(i))) roots.push_back(std::move(object));
  }
  if (refused_) {
    // The queued records hold addresses inside the objects that are destroyed on return, so they
    // must not stay for a later resolveAll.
    fixups_.clear();
    return false;
  }
  // The roots go in before resolveAll, because paths that start with a root's name are looked up
  // through the scene.
  for (auto& r : roots) into.addRoot(std::move(r));
  resolveAll();
  return true;
}

// Builds a template on its own, outside any scene: the caller gets the root and owns it. The
// template is on placing_ during the build, so that one of its descendants placing it again is
// caught. Gives null when the data is no object or a limit refused it.
std::unique_ptr<GameObject> SceneLoader::buildTemplate(const Template& source) {
  placing_.push_back(&source);
  auto root = buildObject(source.data, nullptr, 0, Where(source.source));
  placing_.pop_back();
  if (refused_) {
    fixups_.clear();
    return nullptr;
  }
  resolveAll();
  return root;
}

// Counts objects and components together, those inside placed templates included. The one that
// brings the total to kMaxObjects still passes and the next is refused. The error is logged once,
// since later calls return at the first line.
bool SceneLoader::countObject(const Where& where) {
  if (refused_) return false;
  if (++objects_ > kMaxObjects) {
    where.error(engine_.log(), "More than " + std::to_string(kMaxObjects) +
                                   " objects and components; the file is refused");
    refused_ = true;
  }
  return !refused_;
}

// Builds one object with its components and, by recursion, its children. `base` is the object that
// "." and "./" paths start from; null makes this object the base for itself and what lies below
// it. Null comes back only before an object exists, so a reference is never queued for an object
// that is then dropped singly.
std::unique_ptr<GameObject> SceneLoader::buildObject(const json& data, GameObject* base, int depth,
                                                     const Where& where) {
  if (!data.is_object()) {
    where.error(engine_.log(), "A scene object must be a JSON object, found " + quoteValue(data));
    return nullptr;
  }
  if (depth > kMaxDepth) {
    where.error(engine_.log(), "Scene objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    return nullptr;
  }
  // A placed template counts twice: here for the entry that places it, and again when its own root
  // is built.
  if (!countObject(where)) return nullptr;
  std::unique_ptr<GameObject> object;
  // The template's object is the starting point; the values, components and children of this entry
  // are then laid over it or added to it.
  if (data.contains("template")) {
    object = placeTemplate(data, depth, where);
    if (!object) return nullptr;
  } else {
    object = std::make_unique<GameObject>(engine_, "GameObject");
  }
  GameObject* self = object.get();
  // An entry inside a larger tree keeps the outer base even when it places a template, so "./" in
  // the fields it adds starts at the outer root, while "./" within the template starts at the
  // template's root.
  if (!base) base = self;
  readObjectValues(*object, data, where);
  if (data.contains("components")) {
    const json& list = data["components"];
    const Where components = where.key("components");
    if (!list.is_array()) {
      components.warn(engine_.log(), "Expected a list of components, found " + quoteValue(list));
    } else {
      // The count is in the loop condition, so each entry is counted before it is read, even one
      // that turns out to have an unknown type or only overrides a component.
      for (std::size_t i = 0; i < list.size() && countObject(components); ++i)
        readComponent(*object, list[i], base, components.at(i));
    }
  }
  if (data.contains("children")) {
    const json& list = data["children"];
    const Where children = where.key("children");
    if (!list.is_array()) {
      children.warn(engine_.log(), "Expected a list of objects, found " + quoteValue(list));
    } else {
      for (std::size_t i = 0; i < list.size() && !refused_; ++i) {
        if (auto child = buildObject(list[i], base, depth + 1, children.at(i))) {
          // The link to the parent is made after the child's whole subtree is built, so nothing
          // during the build can rely on parent_.
          child->parent_ = self;
          self->children_.push_back(std::move(child));
        }
      }
    }
  }
  return object;
}

// A template placed in a scene (or in another template); its own "./" references stay inside it.
std::unique_ptr<GameObject> SceneLoader::placeTemplate(const json& data, int depth, const Where& where) {
  const json& name = data["template"];
  const Where at = where.key("template");
  if (!name.is_string()) {
    at.warn(engine_.log(), "Expected a template name, found " + quoteValue(name));
    return nullptr;
  }
  TemplateRef t = engine_.assets().findTemplate(name.get<std::string>());
  if (!t) return nullptr;
  // Finds a template that is already being placed, which would recurse without end. With A, B and
  // C on the stack and C placing B, the chain starts at B and the message shows 'B' → 'C' → 'B'.
  for (const Template* outer : placing_) {
    if (outer != t.get()) continue;
    std::string chain;
    bool inside = false;
    for (const Template* p : placing_) {
      if (p == t.get()) inside = true;
      if (inside) chain += "'" + p->name + "' → ";
    }
    at.error(engine_.log(), "Template '" + t->name + "' places itself (" + chain + "'" + t->name + "'); skipped");
    return nullptr;
  }
  placing_.push_back(t.get());
  // The null base keeps "./" paths inside the template, and the new Where makes messages name the
  // template's source instead of the placing file. The depth goes on from the placing entry, so
  // nested templates count towards kMaxDepth.
  auto object = buildObject(t->data, nullptr, depth + 1, Where(t->source));
  placing_.pop_back();
  return object;
}

// A key that is missing or has the wrong kind leaves the object's present value, which is how a
// placed template keeps what the placing entry does not set.
void SceneLoader::readObjectValues(GameObject& object, const json& data, const Where& where) {
  Log& log = engine_.log();
  auto wrong = [&](const char* key, const char* what, const json& value) {
    where.key(key).warn(log, "Expected " + std::string(what) + ", found " + quoteValue(value));
  };
  if (auto it = data.find("name"); it != data.end()) {
    if (it->is_string()) object.setName(it->get<std::string>());
    else wrong("name", "a text", *it);
  }
  if (auto it = data.find("tag"); it != data.end()) {
    if (it->is_string()) object.setTag(it->get<std::string>());
    else wrong("tag", "a text", *it);
  }
  if (auto it = data.find("active"); it != data.end()) {
    if (it->is_boolean()) object.setActive(it->get<bool>());
    else wrong("active", "true or false", *it);
  }
  // Scratch space for the three lists below; it is used only after readFloats has succeeded.
  float v[3];
  if (auto it = data.find("position"); it != data.end()) {
    if (readFloats(*it, v, 3)) object.transform().setLocalPosition({v[0], v[1], v[2]});
    else wrong("position", "a list of 3 finite numbers", *it);
  }
  if (auto it = data.find("rotation"); it != data.end()) {
    if (readFloats(*it, v, 3)) object.transform().setLocalEulerAngles({v[0], v[1], v[2]});
    else wrong("rotation", "a list of 3 finite angles", *it);
  }
  if (auto it = data.find("scale"); it != data.end()) {
    if (readFloats(*it, v, 3)) object.transform().setLocalScale({v[0], v[1], v[2]});
    else wrong("scale", "a list of 3 finite numbers", *it);
  }
}

void SceneLoader::readComponent(GameObject& owner, const json& data, GameObject* base, const Where& where) {
  Log& log = engine_.log();
  auto typeIt = data.is_object() ? data.find("type") : data.end();
  if (!data.is_object() || typeIt == data.end() || !typeIt->is_string()) {
    where.error(log, "Component entry on '" + shortText(owner.name()) + "' has no \"type\"");
    return;
  }
  const std::string& typeName = typeIt->get_ref<const std::string&>();
  const ComponentType* type = engine_.types().find(typeName);
  // A type without a create function is reported as unknown too, since no component could be made
  // from it.
  if (!type || !type->create) {
    where.error(log, "Unknown component type '" + shortText(typeName) + "' on '" + shortText(owner.name()) + "'");
    return;
  }
  // Templates placed in a scene may override fields of a component they already carry.
  Component* c = nullptr;
  // When the object has no such component, or "override" is not a boolean, c stays null and a new
  // component is added below.
  if (auto it = data.find("override"); it != data.end()) {
    if (!it->is_boolean()) where.key("override").warn(log, "Expected true or false, found " + quoteValue(*it));
    else if (it->get<bool>()) c = owner.getComponent(*type);
  }
  if (!c) {
    std::unique_ptr<Component> made = type->create();
    // Owner and type are set before any field is read. The component lives on the heap, so c stays
    // good after its pointer moves into the list.
    made->owner_ = &owner;
    made->type_ = type;
    c = made.get();
    owner.components_.push_back(std::move(made));
  }
  if (auto it = data.find("enabled"); it != data.end()) {
    if (it->is_boolean()) c->enabled_ = it->get<bool>();
    else where.key("enabled").warn(log, "Expected true or false, found " + quoteValue(*it));
  }
  // nlohmann::json keeps its keys sorted, so fields are read in alphabetical order, not in the
  // order of the file.
  for (auto it = data.begin(); it != data.end() && !refused_; ++it) {
    const std::string& key = it.key();
    // These three keys were dealt with above; a schema field with one of these names could not be
    // set from JSON.
    if (key == "type" || key == "enabled" || key == "override") continue;
    const FieldInfo* field = type->schema.findField(key);
    if (!field) {
      where.warn(log, "Component " + typeName + " on '" + shortText(owner.name()) + "' has no field '" +
                          shortText(key) + "'");
      continue;
    }
    readValue(*field->type, field->address(c), it.value(), base, where.key(key), field->range ? &*field->range : nullptr);
  }
}

// Writes one JSON value into the field at `address`, which must have the type that `type`
// describes. A value of the wrong kind is logged and the field keeps what it had. Records and
// lists recurse into their parts. The range matters to numbers and lists; other kinds ignore it.
void SceneLoader::readValue(const FieldType& type, void* address, const json& value, GameObject* base,
                            const Where& where, const FieldRange* range) {
  Log& log = engine_.log();
  auto bad = [&] { where.warn(log, "Expected " + std::string(expected(type.kind)) + ", found " + quoteValue(value)); };
  float v[4];
  switch (type.kind) {
    case FieldKind::Int: {
      // Read into a local first, so that a number outside its range never reaches the field.
      int32_t i = 0;
      if (!readInt32(value, i)) bad();
      else if (inRange(i, value, range, where, log)) *static_cast<int32_t*>(address) = i;
      return;
    }
    case FieldKind::Float: {
      float f = 0.0f;
      if (!readFloat(value, f)) bad();
      else if (inRange(f, value, range, where, log)) *static_cast<float*>(address) = f;
      return;
    }
    case FieldKind::Bool:
      if (value.is_boolean()) *static_cast<bool*>(address) = value.get<bool>();
      else bad();
      return;
    case FieldKind::String:
      if (value.is_string()) *static_cast<std::string*>(address) = value.get<std::string>();
      else bad();
      return;
    case FieldKind::Vec2:
      if (readFloats(value, v, 2)) *static_cast<Vec2*>(address) = {v[0], v[1]};
      else bad();
      return;
    case FieldKind::Vec3:
      if (readFloats(value, v, 3)) *static_cast<Vec3*>(address) = {v[0], v[1], v[2]};
      else bad();
      return;
    case FieldKind::Vec4:
      if (readFloats(value, v, 4)) *static_cast<Vec4*>(address) = {v[0], v[1], v[2], v[3]};
      else bad();
      return;
    case FieldKind::Quat:
      if (readFloats(value, v, 3)) *static_cast<Quat*>(address) = eulerToQuat({v[0], v[1], v[2]});
      else bad();
      return;
    // For templates, clips and sprites, null is accepted without a message and leaves the field as
    // it is.
    case FieldKind::TemplateRef:
      if (value.is_string()) *static_cast<TemplateRef*>(address) = engine_.assets().findTemplate(value.get<std::string>());
      else if (!value.is_null()) bad();
      return;
    case FieldKind::Clip:
      if (value.is_string()) {
        ClipRef clip = engine_.assets().clip(value.get<std::string>());
        // An unknown clip is only a warning: the empty reference is still stored and replaces the
        // one the field had.
        if (!clip) where.warn(log, "No clip named " + quoteValue(value));
        *static_cast<ClipRef*>(address) = clip;
      } else if (!value.is_null()) {
        bad();
      }
      return;
    case FieldKind::Sprite:
      if (value.is_string()) *static_cast<SpriteRef*>(address) = engine_.assets().sprite(value.get<std::string>());
      else if (!value.is_null()) bad();
      return;
    case FieldKind::Curve: {
      // [[time, value, inTangent, outTangent], ...]
      if (!value.is_array() || value.size() > kMaxListItems) return bad();
      // The keys gather here, so one bad key leaves the old curve whole. They do not count towards
      // the limit on all list items.
      std::vector<Keyframe> keys;
      keys.reserve(value.size());
      for (const auto& k : value) {
        if (!readFloats(k, v, 4)) return bad();
        keys.push_back({v[0], v[1], v[2], v[3]});
      }
      *static_cast<AnimationCurve*>(address) = AnimationCurve(std::move(keys));
      return;
    }
    case FieldKind::Record: {
      // Fields the record does not mention keep their values, and a bad or unknown one does not
      // stop the rest.
      if (!value.is_object()) return bad();
      const SchemaBase* schema = type.record();
      for (auto it = value.begin(); it != value.end() && !refused_; ++it) {
        const FieldInfo* f = schema->findField(it.key());
        if (!f) {
          where.warn(log, "The record has no field '" + shortText(it.key()) + "'");
          continue;
        }
        readValue(*f->type, f->address(address), it.value(), base, where.key(it.key()), f->range ? &*f->range : nullptr);
      }
      return;
    }
    case FieldKind::Array: {
      if (!value.is_array()) return bad();
      if (value.size() > kMaxListItems) {
        where.warn(log, "Expected a list of at most " + std::to_string(kMaxListItems) + " items, found " +
                            std::to_string(value.size()) + " items");
        return;
      }
      // A list that breaks its bounds keeps the list the field has, whole: half a price list
      // would sell a bull for nothing.
      if (range) {
        if (value.size() < range->minItems) {
          where.warn(log, "Expected a list of at least " + std::to_string(range->minItems) +
                              (range->minItems == 1 ? " item" : " items") + ", found " +
                              std::to_string(value.size()) + " items");
          return;
        }
        // Numbers are all checked before the field is touched: with bounds 1 to 100, [5, 200, 7]
        // fails at its second item and the old list stays. Without a range there is no such pass:
        // [1, "x"] resizes the field to two and writes only the first item.
        const FieldKind kind = type.element->kind;
        const bool numbers = kind == FieldKind::Int || kind == FieldKind::Float;
        for (std::size_t i = 0; numbers && i < value.size(); ++i) {
          int32_t asInt = 0;
          float asFloat = 0.0f;
          const bool read = kind == FieldKind::Int ? readInt32(value[i], asInt) : readFloat(value[i], asFloat);
          if (!read) {
            where.at(i).warn(log, "Expected " + std::string(expected(kind)) + ", found " + quoteValue(value[i]));
            return;
          }
          const double n = kind == FieldKind::Int ? static_cast<double>(asInt) : static_cast<double>(asFloat);
          if (!inRange(n, value[i], range, where.at(i), log)) return;
        }
      }
      // A running total over the lists, nested ones included: [[1, 2], [3]] adds 2 for the outer
      // list, then 2 and 1, so 5. It is checked before resizing, so no room is made for a list
      // that breaks the limit.
      listItems_ += value.size();
      if (listItems_ > kMaxAllListItems) {
        where.error(log, "More than " + std::to_string(kMaxAllListItems) + " list items; the file is refused");
        refused_ = true;
        return;
      }
      // The list gets its full size before any item is read, because each item is written in
      // place. The same range goes down with the items, so in a list of lists the inner ones must
      // meet minItems as well.
      type.resize(address, value.size());
      for (std::size_t i = 0; i < value.size() && !refused_; ++i)
        readValue(*type.element, type.at(address, i), value[i], base, where.at(i), range);
      return;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::Binding:
      // Null leaves the reference as it is. Anything else waits for resolveAll, which also checks
      // its kind. The record keeps plain pointers to the field and the JSON value, so both must
      // stay valid until then; the place is kept as text.
      if (value.is_null()) return;
      fixups_.push_back({&type, address, &value, base, where.str()});
      return;
  }
}

// "." is the base itself and "./" starts below it; without a base both give null. Other paths
// start with a root's name: "Hud/Panel/Title" looks for a root "Hud" and then for "Panel/Title"
// under it.
GameObject* SceneLoader::resolvePath(const std::string& path, GameObject* base) const {
  if (path == ".") return base;
  if (path.rfind("./", 0) == 0) return base ? base->find(path.substr(2)) : nullptr;
  std::size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  if (scene_) {
    for (const auto& r : scene_->roots()) {
      if (r->name() != rootName) continue;
      if (slash == std::string::npos) return r.get();
      // Roots may share a name, so when the rest of the path is not under this one the search goes
      // on.
      if (GameObject* found = r->find(path.substr(slash + 1))) return found;
    }
  }
  // The engine is asked last, so an object in the scene being loaded wins over one found elsewhere
  // under the same path.
  return engine_.findByPath(path);
}

// Must run while the JSON is still alive; the records are cleared afterwards because they point
// into it.
void SceneLoader::resolveAll() {
  for (const auto& f : fixups_) resolve(f);
  fixups_.clear();
}

// Fills one queued reference. On failure it logs a warning and leaves the field as it was.
// Bindings go their own way, since their value is an object and not a path.
void SceneLoader::resolve(const Fixup& f) {
  if (f.type->kind == FieldKind::Binding) return resolveBinding(f);
  const json& value = *f.value;
  auto fail = [&](const std::string& why) { engine_.log().warning(f.where + ": " + why); };
  if (!value.is_string()) return fail("Expected " + std::string(expected(f.type->kind)) + ", found " + quoteValue(value));
  const std::string& path = value.get_ref<const std::string&>();
  GameObject* target = resolvePath(path, f.base);
  if (!target) return fail("No object at " + quoteValue(value));
  if (f.type->kind == FieldKind::ObjectRef) {
    *static_cast<Ref<GameObject>*>(f.address) = Ref<GameObject>(target);
    return;
  }
  const ComponentType* wanted = f.type->componentType();
  // The path names an object; the field's own type decides which of its components is taken.
  Component* c = target->getComponent(*wanted);
  if (!c) return fail(quoteValue(value) + " has no " + wanted->name);
  f.type->assignComponent(f.address, c);
}

// {"target": path, "component": type, "op": name, "arg": value}
void SceneLoader::resolveBinding(const Fixup& f) {
  // The binding is written only at the end, so each early return leaves the old one whole.
  const json& value = *f.value;
  Log& log = engine_.log();
  auto fail = [&](const std::string& why) { log.warning(f.where + ": " + why); };
  if (!value.is_object() || !value.contains("target") || !value.contains("op") || !value["target"].is_string() ||
      !value["op"].is_string()) {
    return fail("Expected " + std::string(expected(FieldKind::Binding)) + ", found " + quoteValue(value));
  }
  auto* binding = static_cast<OpBinding*>(f.address);
  GameObject* target = resolvePath(value["target"].get<std::string>(), f.base);
  if (!target) return fail("No object at " + quoteValue(value["target"]));
  const std::string& opName = value["op"].get_ref<const std::string&>();
  Component* component = nullptr;
  if (auto it = value.find("component"); it != value.end()) {
    if (!it->is_string()) return fail("Expected a component type name, found " + quoteValue(*it));
    const ComponentType* type = engine_.types().find(it->get<std::string>());
    // An unknown type name and a type the object lacks both end as null and share the message
    // below.
    component = type ? target->getComponent(*type) : nullptr;
  } else {
    // With no type named, the components are searched for one that has the operation. The loop
    // does not stop at a match, so the last such component is taken.
    for (const auto& c : target->components())
      if (c->type().schema.findOp(opName)) component = c.get();
  }
  if (!component) return fail("No component with operation '" + shortText(opName) + "' on '" + shortText(target->name()) + "'");
  // A component chosen by its type name has not been checked for the operation yet.
  const OpInfo* op = component->type().schema.findOp(opName);
  if (!op) return fail(component->type().name + " has no operation '" + shortText(opName) + "'");
  OpArg arg;
  arg.kind = op->arg;
  // A missing argument is the type's default; one of another type is reported and left at it.
  auto it = value.find("arg");
  // A null argument counts as a missing one.
  const json* a = it != value.end() && !it->is_null() ? &*it : nullptr;
  bool wrongArg = false;
  switch (op->arg) {
    case ArgKind::None: break;
    case ArgKind::Int: wrongArg = a && !readInt32(*a, arg.i); break;
    case ArgKind::Float: wrongArg = a && !readFloat(*a, arg.f); break;
    case ArgKind::Bool:
      if (a && a->is_boolean()) arg.b = a->get<bool>();
      else wrongArg = a != nullptr;
      break;
    case ArgKind::String:
      if (a && a->is_string()) arg.s = a->get<std::string>();
      else wrongArg = a != nullptr;
      break;
    case ArgKind::Object:
      // An object argument is a path as well, resolved from the same base as the target.
      if (a && a->is_string()) arg.object = Ref<GameObject>(resolvePath(a->get<std::string>(), f.base));
      else wrongArg = a != nullptr;
      break;
  }
  // The binding is still made. The number reads were given arg.i or arg.f to write into, so these
  // go back to zero: "five" for an Int operation logs a warning and binds 0. The flag is set only
  // when there is an argument, so a is not null here.
  if (wrongArg) {
    if (op->arg == ArgKind::Int) arg.i = 0;
    if (op->arg == ArgKind::Float) arg.f = 0.0f;
    log.warning(f.where + ".arg: The argument of '" + shortText(opName) + "' is of the wrong kind: " + quoteValue(*a));
  }
  binding->target = Ref<Component>(component);
  binding->op = op;
  binding->arg = std::move(arg);
}

}  // namespace hs
