#pragma once
// Builds object trees from scene and template files. Values are set first; references (object
// paths, components, bindings) are resolved once the whole tree exists, so a field may point at
// an object declared after it. No hook runs here: the engine wakes the tree afterwards.
//
// A bad value (wrong type, out of range, unknown name) is logged with its file and place and
// skipped. A file that could not be built sensibly is refused whole: objects nested too deeply
// through templates, more objects or list items than any scene needs, and — since every
// placement would build the whole chain again — a template that places itself, directly or
// through others, is skipped where it is placed.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hs {

class Engine;
struct FieldRange;
class GameObject;
class Scene;
class Where;
struct Template;
struct FieldType;
struct ComponentType;

class SceneLoader {
public:
  // Objects inside objects, templates included.
  static constexpr int kMaxDepth = 64;
  // Objects and components in one scene or template copy; the game's largest scene has ~5000.
  static constexpr std::size_t kMaxObjects = 100000;
  // Items of one list field, and of all list fields of one load together.
  static constexpr std::size_t kMaxListItems = 10000;
  static constexpr std::size_t kMaxAllListItems = 1000000;

  explicit SceneLoader(Engine& engine) : engine_(engine) {}

  bool loadScene(const std::filesystem::path& file, Scene& into);
  // A scene given as text; `source` names it in messages ("Scene file /path/Home.json").
  bool loadSceneText(std::string_view text, const std::string& source, Scene& into);
  std::unique_ptr<GameObject> buildTemplate(const Template& source);

private:
  struct Fixup {
    const FieldType* type;
    void* address;
    const nlohmann::json* value;
    GameObject* base;  // the template instance that "./" paths start from
    std::string where;
  };

  bool loadDocument(const nlohmann::json& doc, const std::string& source, Scene& into);
  std::unique_ptr<GameObject> buildObject(const nlohmann::json& data, GameObject* base, int depth, const Where& where);
  std::unique_ptr<GameObject> placeTemplate(const nlohmann::json& data, int depth, const Where& where);
  void readObjectValues(GameObject& object, const nlohmann::json& data, const Where& where);
  void readComponent(GameObject& owner, const nlohmann::json& data, GameObject* base, const Where& where);
  void readValue(const FieldType& type, void* address, const nlohmann::json& value, GameObject* base,
                 const Where& where, const FieldRange* range = nullptr);
  bool countObject(const Where& where);
  void resolveAll();
  void resolve(const Fixup& fixup);
  void resolveBinding(const Fixup& fixup);
  GameObject* resolvePath(const std::string& path, GameObject* base) const;

  Engine& engine_;
  Scene* scene_ = nullptr;
  std::vector<Fixup> fixups_;
  std::vector<const Template*> placing_;  // templates being built, outermost first
  std::size_t objects_ = 0;
  std::size_t listItems_ = 0;
  bool refused_ = false;
};

}  // namespace hs
