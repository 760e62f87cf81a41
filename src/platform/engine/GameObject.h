#pragma once
// A scene object: name, tag, own active flag, parent and ordered children, a transform and
// components. Parents own their children and their components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace hs {

class Engine;
class Scene;

class GameObject : public Object {
public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // A direct child by name, or a path of names separated by "/" below this object.
  GameObject* find(std::string_view path) const;
  // Moves this object under another (nullptr: to the roots of its scene).
  void setParent(GameObject* parent, bool worldPositionStays = true);
  void setSiblingIndex(std::size_t index);
  std::size_t siblingIndex() const;
  Scene* scene() const;
  // The path of names from the root, as scene files and scenarios write it.
  std::string path() const;

  Component* addComponent(const ComponentType& type);
  template <class T>
  T* addComponent() {
    return static_cast<T*>(addComponent(componentTypeOf<T>()));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* getComponent(const ComponentType& type) const;
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (const auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
  }

  bool destroyQueued() const { return destroyQueued_; }

private:
  friend class Engine;
  friend class Scene;
  friend class SceneLoader;

  void refreshActive();
  std::unique_ptr<GameObject> detach();

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool inWorld_ = false;
  bool destroyQueued_ = false;
  GameObject* parent_ = nullptr;
  Scene* rootOf_ = nullptr;  // set on root objects only
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

}  // namespace hs
