#pragma once
// A loaded scene: its root objects, in order. The engine keeps one active scene and one set of
// objects that survive scene changes.

#include <memory>
#include <string>
#include <vector>

namespace hs {

class GameObject;

class Scene {
public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  void addRoot(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> takeRoot(GameObject* root);
  GameObject* findRoot(const std::string& name) const;

private:
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace hs
