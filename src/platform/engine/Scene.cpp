/*
 * Moves root objects in and out of a scene, which owns them through roots_; both moves keep the
 * object's rootOf_ in step with that ownership.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace hs {

// Defined here because destroying roots_ needs the complete GameObject type.
Scene::~Scene() = default;

void Scene::addRoot(std::unique_ptr<GameObject> root) {
  root->rootOf_ = this;
  root->parent_ = nullptr;
  roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::takeRoot(GameObject* root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == root) {
      std::unique_ptr<GameObject> out = std::move(*it);
      roots_.erase(it);
      out->rootOf_ = nullptr;
      return out;
    }
  }
  return nullptr;
}

GameObject* Scene::findRoot(const std::string& name) const {
  for (const auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

}  // namespace hs
