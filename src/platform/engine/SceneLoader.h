#pragma once
// Builds object trees from scene and template files. Values are set first; references (object
// paths, components, bindings) are resolved once the whole tree exists, so a field may point at
// an object declared after it. No hook runs here: the engine wakes the tree afterwards.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hs {

class Engine;
class GameObject;
class Scene;
struct Template;
struct FieldType;
struct ComponentType;

class SceneLoader {
public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}

  bool loadScene(const std::filesystem::path& file, Scene& into);
  std::unique_ptr<GameObject> buildTemplate(const Template& source);

private:
  struct Fixup {
    const FieldType* type;
    void* address;
    const nlohmann::json* value;
    GameObject* base;  // the template instance that "./" paths start from
    std::string where;
  };

  std::unique_ptr<GameObject> buildObject(const nlohmann::json& data, GameObject* base, int depth);
  void readComponent(GameObject& owner, const nlohmann::json& data, GameObject* base);
  void readValue(const FieldType& type, void* address, const nlohmann::json& value, GameObject* base,
                 const std::string& where);
  void resolve(const Fixup& fixup);
  GameObject* resolvePath(const std::string& path, GameObject* base) const;

  Engine& engine_;
  Scene* scene_ = nullptr;
  std::vector<Fixup> fixups_;
};

}  // namespace hs
