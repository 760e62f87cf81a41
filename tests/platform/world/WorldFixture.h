/*
 * Starts a quiet runtime with the world's components and system in it, and gives tests short ways
 * to put tagged objects, colliders and bodies into the scene. Tests create objects through the
 * fixture, run frames on its runtime, then read what the listener component gathered from the
 * enter callbacks. The objects are made in the fixture's engine, so pointers to them are not for
 * use after the fixture is gone.
 */
#pragma once
// A runtime with the world installed, small builders for scene objects made in code, and a
// component that keeps what its object heard.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/world/Collider.h"
#include "platform/world/Collision.h"
#include "platform/world/Rigidbody.h"
#include "platform/world/WorldComponents.h"
#include "platform/world/WorldSystem.h"

namespace hs::test {

class Listener : public Component {
public:
  static constexpr std::string_view kTypeName = "Listener";
  std::vector<Collision> collisions;
  std::vector<TriggerContact> triggers;
  // Called after the collision is stored, so a handler already finds it at the end of the list.
  std::function<void(Listener&, const Collision&)> onHit;

  void onCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    if (onHit) onHit(*this, c);
  }
  void onTriggerEnter(const TriggerContact& t) override { triggers.push_back(t); }

  std::size_t hitsWithTag(const std::string& tag) const {
    std::size_t n = 0;
    // Each test adds 0 or 1, and a collision without a game object counts as 0 before its tag is
    // asked for.
    for (const Collision& c : collisions) n += c.gameObject && c.gameObject->compareTag(tag);
    return n;
  }
};

// Keeps a body at a set velocity from its physics step, as a game's mover would.
class Pusher : public Component {
public:
  static constexpr std::string_view kTypeName = "Pusher";
  Vec3 velocity{0.0f};
  void fixedUpdate() override {
    // The body is looked up on each step, so it may be added after this component; with no body
    // the step does nothing.
    if (auto* b = gameObject().getComponent<Rigidbody>()) b->setVelocity(velocity);
  }
};

inline RuntimeOptions quietOptions(std::filesystem::path content = {}) {
  RuntimeOptions o;
  o.contentDir = std::move(content);
  o.echoLog = false;
  return o;
}

struct WorldFixture {
  // The runtime is built first, and the component types are registered with it before the world is
  // installed.
  explicit WorldFixture(std::filesystem::path content = {}) : runtime(quietOptions(std::move(content))) {
    registerWorldComponents(runtime.types);
    runtime.types.add<Listener>();
    runtime.types.add<Pusher>();
    world = &WorldSystem::install(runtime);
  }

  Engine& engine() { return *runtime.engine; }

  // The position is local to the parent when there is one, and a world position otherwise.
  GameObject* object(const std::string& name, Vec3 position, GameObject* parent = nullptr,
                     const std::string& tag = "Untagged") {
    GameObject* o = engine().createObject(name, parent);
    o->setTag(tag);
    if (parent) {
      o->transform().setLocalPosition(position);
    } else {
      o->transform().setPosition(position);
    }
    return o;
  }
  // Returns the collider so that a test can compare it with the one a contact reports.
  static BoxCollider* box(GameObject* o, Vec3 size, bool trigger = false) {
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  static CapsuleCollider* capsule(GameObject* o, float radius, float height) {
    auto* c = o->addComponent<CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    return c;
  }
  static Rigidbody* body(GameObject* o, bool kinematic = false, bool gravity = true) {
    auto* b = o->addComponent<Rigidbody>();
    b->isKinematic = kinematic;
    b->useGravity = gravity;
    return b;
  }

  Runtime runtime;
  WorldSystem* world = nullptr;
};

}  // namespace hs::test
