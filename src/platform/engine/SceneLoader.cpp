#include "platform/engine/SceneLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/log/Log.h"

namespace hs {

using nlohmann::json;

namespace {
constexpr int kMaxDepth = 64;

bool readFloats(const json& v, float* out, std::size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace

void OpBinding::invoke() const {
  if (Component* c = target.get(); c && op) op->call(*c, arg);
}

bool SceneLoader::loadScene(const std::filesystem::path& file, Scene& into) {
  std::ifstream in(file);
  if (!in) {
    engine_.log().error("Scene file " + file.string() + " couldn't be opened");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    engine_.log().error("Scene file " + file.string() + " is not a valid scene (JSON with an \"objects\" list)");
    return false;
  }
  scene_ = &into;
  for (const auto& o : doc["objects"]) {
    if (auto root = buildObject(o, nullptr, 0)) into.addRoot(std::move(root));
  }
  for (const auto& f : fixups_) resolve(f);
  fixups_.clear();
  return true;
}

std::unique_ptr<GameObject> SceneLoader::buildTemplate(const Template& source) {
  auto root = buildObject(source.data, nullptr, 0);
  for (const auto& f : fixups_) resolve(f);
  fixups_.clear();
  return root;
}

std::unique_ptr<GameObject> SceneLoader::buildObject(const json& data, GameObject* base, int depth) {
  if (!data.is_object()) {
    engine_.log().error("Scene object entry is not a JSON object");
    return nullptr;
  }
  if (depth > kMaxDepth) {
    engine_.log().error("Scene objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    return nullptr;
  }
  std::unique_ptr<GameObject> object;
  if (data.contains("template") && data["template"].is_string()) {
    // A template placed in the scene; its own "./" references stay inside it.
    std::string name = data["template"].get<std::string>();
    TemplateRef t = engine_.assets().findTemplate(name);
    if (!t) return nullptr;
    object = buildObject(t->data, nullptr, depth + 1);
    if (!object) return nullptr;
  } else {
    object = std::make_unique<GameObject>(engine_, data.value("name", std::string("GameObject")));
  }
  GameObject* self = object.get();
  if (!base) base = self;
  if (data.contains("name") && data["name"].is_string()) object->setName(data["name"].get<std::string>());
  if (data.contains("tag") && data["tag"].is_string()) object->setTag(data["tag"].get<std::string>());
  if (data.contains("active") && data["active"].is_boolean()) object->setActive(data["active"].get<bool>());
  float v[3];
  if (data.contains("position") && readFloats(data["position"], v, 3))
    object->transform().setLocalPosition({v[0], v[1], v[2]});
  if (data.contains("rotation") && readFloats(data["rotation"], v, 3))
    object->transform().setLocalEulerAngles({v[0], v[1], v[2]});
  if (data.contains("scale") && readFloats(data["scale"], v, 3)) object->transform().setLocalScale({v[0], v[1], v[2]});
  if (data.contains("components") && data["components"].is_array()) {
    for (const auto& c : data["components"]) readComponent(*object, c, base);
  }
  if (data.contains("children") && data["children"].is_array()) {
    for (const auto& c : data["children"]) {
      if (auto child = buildObject(c, base, depth + 1)) {
        child->parent_ = self;
        self->children_.push_back(std::move(child));
      }
    }
  }
  return object;
}

void SceneLoader::readComponent(GameObject& owner, const json& data, GameObject* base) {
  if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
    engine_.log().error("Component entry on '" + owner.name() + "' has no \"type\"");
    return;
  }
  std::string typeName = data["type"].get<std::string>();
  const ComponentType* type = engine_.types().find(typeName);
  if (!type || !type->create) {
    engine_.log().error("Unknown component type '" + typeName + "' on '" + owner.name() + "'");
    return;
  }
  // Templates placed in a scene may override fields of a component they already carry.
  Component* c = nullptr;
  if (data.value("override", false)) c = owner.getComponent(*type);
  if (!c) {
    std::unique_ptr<Component> made = type->create();
    made->owner_ = &owner;
    made->type_ = type;
    c = made.get();
    owner.components_.push_back(std::move(made));
  }
  if (data.contains("enabled") && data["enabled"].is_boolean()) c->enabled_ = data["enabled"].get<bool>();
  for (auto it = data.begin(); it != data.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || key == "enabled" || key == "override") continue;
    const FieldInfo* field = type->schema.findField(key);
    if (!field) {
      engine_.log().warning("Component " + typeName + " on '" + owner.name() + "' has no field '" + key + "'");
      continue;
    }
    readValue(*field->type, field->address(c), it.value(), base, owner.name() + "." + typeName + "." + key);
  }
}

void SceneLoader::readValue(const FieldType& type, void* address, const json& value, GameObject* base,
                            const std::string& where) {
  auto bad = [&] { engine_.log().warning("Field " + where + " has a value of the wrong kind: " + value.dump()); };
  float v[4];
  switch (type.kind) {
    case FieldKind::Int:
      if (value.is_number_integer()) *static_cast<int32_t*>(address) = value.get<int32_t>();
      else bad();
      return;
    case FieldKind::Float:
      if (value.is_number()) *static_cast<float*>(address) = value.get<float>();
      else bad();
      return;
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
    case FieldKind::TemplateRef:
      if (value.is_string()) *static_cast<TemplateRef*>(address) = engine_.assets().findTemplate(value.get<std::string>());
      else if (!value.is_null()) bad();
      return;
    case FieldKind::Clip:
      if (value.is_string()) {
        ClipRef clip = engine_.assets().clip(value.get<std::string>());
        if (!clip) engine_.log().warning("Field " + where + ": no clip named '" + value.get<std::string>() + "'");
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
      if (!value.is_array()) return bad();
      std::vector<Keyframe> keys;
      for (const auto& k : value) {
        if (!readFloats(k, v, 4)) return bad();
        keys.push_back({v[0], v[1], v[2], v[3]});
      }
      *static_cast<AnimationCurve*>(address) = AnimationCurve(std::move(keys));
      return;
    }
    case FieldKind::Record: {
      if (!value.is_object()) return bad();
      const SchemaBase* schema = type.record();
      for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* f = schema->findField(it.key());
        if (!f) {
          engine_.log().warning("Record " + where + " has no field '" + it.key() + "'");
          continue;
        }
        readValue(*f->type, f->address(address), it.value(), base, where + "." + it.key());
      }
      return;
    }
    case FieldKind::Array: {
      if (!value.is_array()) return bad();
      type.resize(address, value.size());
      for (std::size_t i = 0; i < value.size(); ++i)
        readValue(*type.element, type.at(address, i), value[i], base, where + "[" + std::to_string(i) + "]");
      return;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::Binding:
      if (value.is_null()) return;
      fixups_.push_back({&type, address, &value, base, where});
      return;
  }
}

GameObject* SceneLoader::resolvePath(const std::string& path, GameObject* base) const {
  if (path == ".") return base;
  if (path.rfind("./", 0) == 0) return base ? base->find(path.substr(2)) : nullptr;
  std::size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  if (scene_) {
    for (const auto& r : scene_->roots()) {
      if (r->name() != rootName) continue;
      if (slash == std::string::npos) return r.get();
      if (GameObject* found = r->find(path.substr(slash + 1))) return found;
    }
  }
  return engine_.findByPath(path);
}

void SceneLoader::resolve(const Fixup& f) {
  const json& value = *f.value;
  auto fail = [&](const std::string& why) { engine_.log().warning("Field " + f.where + ": " + why); };
  if (f.type->kind == FieldKind::ObjectRef || f.type->kind == FieldKind::ComponentRef) {
    if (!value.is_string()) return fail("a reference must be a path text");
    GameObject* target = resolvePath(value.get<std::string>(), f.base);
    if (!target) return fail("no object at '" + value.get<std::string>() + "'");
    if (f.type->kind == FieldKind::ObjectRef) {
      *static_cast<Ref<GameObject>*>(f.address) = Ref<GameObject>(target);
      return;
    }
    const ComponentType* wanted = f.type->componentType();
    Component* c = target->getComponent(*wanted);
    if (!c) return fail("'" + value.get<std::string>() + "' has no " + wanted->name);
    f.type->assignComponent(f.address, c);
    return;
  }
  // Binding: {"target": path, "component": type, "op": name, "arg": value}
  if (!value.is_object() || !value.contains("target") || !value.contains("op")) {
    return fail("a binding needs \"target\" and \"op\"");
  }
  auto* binding = static_cast<OpBinding*>(f.address);
  GameObject* target = resolvePath(value["target"].get<std::string>(), f.base);
  if (!target) return fail("no object at '" + value["target"].get<std::string>() + "'");
  std::string opName = value["op"].get<std::string>();
  Component* component = nullptr;
  if (value.contains("component") && value["component"].is_string()) {
    const ComponentType* type = engine_.types().find(value["component"].get<std::string>());
    component = type ? target->getComponent(*type) : nullptr;
  } else {
    for (const auto& c : target->components())
      if (c->type().schema.findOp(opName)) component = c.get();
  }
  if (!component) return fail("no component with operation '" + opName + "' on '" + target->name() + "'");
  const OpInfo* op = component->type().schema.findOp(opName);
  if (!op) return fail(component->type().name + " has no operation '" + opName + "'");
  OpArg arg;
  arg.kind = op->arg;
  const json* a = value.contains("arg") ? &value["arg"] : nullptr;
  switch (op->arg) {
    case ArgKind::None: break;
    case ArgKind::Int: arg.i = a && a->is_number_integer() ? a->get<int32_t>() : 0; break;
    case ArgKind::Float: arg.f = a && a->is_number() ? a->get<float>() : 0.0f; break;
    case ArgKind::Bool: arg.b = a && a->is_boolean() ? a->get<bool>() : false; break;
    case ArgKind::String: arg.s = a && a->is_string() ? a->get<std::string>() : std::string(); break;
    case ArgKind::Object:
      if (a && a->is_string()) arg.object = Ref<GameObject>(resolvePath(a->get<std::string>(), f.base));
      break;
  }
  binding->target = Ref<Component>(component);
  binding->op = op;
  binding->arg = std::move(arg);
}

}  // namespace hs
