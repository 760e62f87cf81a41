/*
 * Keeps a tree of scene objects in which a parent owns its children and components through
 * unique_ptr. Moving an object passes that ownership on: detach() takes it out of the parent's
 * list or the scene's roots, and setParent() puts it into the new list. Active state flows
 * downward: refreshActive() combines an object's own flag with its parent's result, has the engine
 * switch the components, then repeats this for the children.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace hs {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

// Children go before components, deepest first, so nothing outlives what it points up to.
GameObject::~GameObject() {
  // Cleared by hand because members die in reverse order of declaration, which would take
  // components_ before children_.
  children_.clear();
  components_.clear();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (inWorld_) refreshActive();
}

void GameObject::refreshActive() {
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // An unchanged result ends the walk here, since children depend on this flag and not on what
  // lies above it.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    // Walk copies: a hook may add components or children to this very object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      if (!activeInHierarchy_) return;  // an earlier hook switched the object off again
      engine_->activateComponent(*components_[i]);
    }
  } else {
    for (std::size_t i = 0; i < components_.size(); ++i) engine_->deactivateComponent(*components_[i]);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive();
}

GameObject* GameObject::find(std::string_view path) const {
  const GameObject* at = this;
  // For "a/b" the first pass finds child "a" and leaves "b" for the next. An empty path returns
  // this object; among equal names the first child wins.
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

std::unique_ptr<GameObject> GameObject::detach() {
  if (parent_) {
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->get() == this) {
        // Ownership moves out before erase(), which would otherwise destroy this object while its
        // own method runs.
        std::unique_ptr<GameObject> out = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return out;
      }
    }
    return nullptr;
  }
  if (rootOf_) return rootOf_->takeRoot(this);
  return nullptr;
}

Scene* GameObject::scene() const {
  const GameObject* at = this;
  while (at->parent_) at = at->parent_;
  return at->rootOf_;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ && (parent || rootOf_)) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  // Read before detach(), because scene() climbs the parent_ link that detach() clears.
  Scene* home = scene();
  std::unique_ptr<GameObject> self = detach();
  if (!self) return;
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else if (home) {
    home->addRoot(std::move(self));
  } else {
    engine_->activeScene().addRoot(std::move(self));
  }
  if (worldPositionStays) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3(1.0f);
    // World scale 2 under a parent of scale 4 gives local scale 0.5; the 1e-6 floor avoids
    // dividing by a zero parent scale.
    transform_.setLocalScale(scale / glm::max(parentScale, Vec3(1e-6f)));
  }
  if (inWorld_) refreshActive();
}

std::size_t GameObject::siblingIndex() const {
  if (parent_) {
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i].get() == this) return i;
  }
  return 0;
}

void GameObject::setSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::size_t from = siblingIndex();
  // The index is the final place, counted after removal: in a, b, c, d, moving b to 2 gives a, c,
  // b, d, while 9 is cut to 3, the end.
  index = std::min(index, s.size() - 1);
  std::unique_ptr<GameObject> self = std::move(s[from]);
  s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

std::string GameObject::path() const {
  std::string out = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
  return out;
}

Component* GameObject::addComponent(const ComponentType& type) {
  if (!type.create) return nullptr;
  std::unique_ptr<Component> c = type.create();
  c->owner_ = this;
  c->type_ = &type;
  Component* raw = c.get();
  // Growing the vector moves only the unique_ptr, so raw stays valid.
  components_.push_back(std::move(c));
  if (inWorld_ && activeInHierarchy_) engine_->activateComponent(*raw);
  return raw;
}

Component* GameObject::getComponent(const ComponentType& type) const {
  for (const auto& c : components_)
    if (type.isInstance(*c)) return c.get();
  return nullptr;
}

}  // namespace hs
