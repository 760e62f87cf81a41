#pragma once
// The physical side of the scene: one simulation, and (from the first agent that needs it) one
// walkable surface with its crowd of agents, kept in step with the scene objects whose
// components ask for them. The engine drives it as its PhysicsBridge; components reach it
// through WorldSystem::of(engine()).
//
// Install it before the first scene loads: WorldSystem::install(runtime) makes one, gives it to
// the runtime to own and attaches it to the runtime's engine.
//
// Frame by frame: each fixed step first flushes what components reported (bodies and colliders
// that came or went), copies changed fields, hand-moved objects and kinematic targets into the
// simulation, steps it, copies the poses of moving bodies back to their objects and then
// delivers the step's trigger entries and collision begins. Agents move once per frame during
// the frame step (see NavMeshAgent::update).

#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/engine/PhysicsBridge.h"
#include "platform/math/Math.h"
#include "platform/navigation/NavBuildSettings.h"

namespace hs {

class Collider;
class Engine;
class GameObject;
class Log;
class NavSurface;
class PhysicsWorld;
class Rigidbody;
class Runtime;

namespace worldsys {
class BodyBook;
class MoverBook;
class NavWorld;
}  // namespace worldsys

struct RaycastHitInfo {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;      // null when the ray met a character controller
  Rigidbody* rigidbody = nullptr;    // the body the collider belongs to, if any
  GameObject* gameObject = nullptr;  // the object that carries what was hit
};

class WorldSystem : public PhysicsBridge {
public:
  // Every navigation build is cached in dataDir/navcache (none when empty).
  explicit WorldSystem(Log& log, std::filesystem::path dataDir = {});
  ~WorldSystem() override;  // detaches from its engine
  WorldSystem(const WorldSystem&) = delete;
  WorldSystem& operator=(const WorldSystem&) = delete;

  static WorldSystem& install(Runtime& runtime);
  // Becomes the engine's physics; components already live on it are taken in.
  void attach(Engine& engine);
  void detach();
  static WorldSystem* of(const Engine& engine);
  Engine* engine() const { return engine_; }

  // --- PhysicsBridge
  void syncTransforms() override;
  void step(float seconds) override;
  void deliverEvents() override;

  // The nearest collider along the ray within maxDistance; direction need not be unit length.
  // Colliders that contain the origin are not hit; triggers are unless told otherwise.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHitInfo& hit, bool hitTriggers = true);
  // False (and no hit) when the engine has no world.
  static bool raycast(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance, RaycastHitInfo& hit,
                      bool hitTriggers = true);

  // The nearest solid collider a ball of the radius meets when swept from origin along direction,
  // passing through `ignore`'s colliders and, when `sceneryOnly`, through every collider with a
  // rigid body (the bull, civilians): what a camera must not see through. Triggers never stop it.
  bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHitInfo& hit,
                  const Rigidbody* ignore = nullptr, bool sceneryOnly = false);
  static bool sphereCast(Engine& engine, Vec3 origin, float radius, Vec3 direction, float maxDistance,
                         RaycastHitInfo& hit, const Rigidbody* ignore = nullptr, bool sceneryOnly = false);

  // The walkable surface of the current scene, built on first call; null when there is none.
  const NavSurface* navSurface();
  // What every scene's walkable surface is built with.
  static NavBuildSettings navBuildSettings();
  // Bodies in the simulation, scenery (one per static collider) and controllers included.
  std::size_t bodyCount();

  // --- for the world components, tools and benchmarks. A file that includes both the physics
  // headers and platform/world/Collision.h must include the physics ones first (both name a
  // ContactPoint; see Collision.h).
  PhysicsWorld& physics() { return *physics_; }
  worldsys::BodyBook& bodies() { return *bodies_; }
  worldsys::MoverBook& movers() { return *movers_; }
  worldsys::NavWorld& navigation() { return *nav_; }

private:
  void adoptLiveComponents();

  Log& log_;
  Engine* engine_ = nullptr;
  // Declared first, so it goes last: everything below holds parts of it.
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<worldsys::BodyBook> bodies_;
  std::unique_ptr<worldsys::MoverBook> movers_;
  std::unique_ptr<worldsys::NavWorld> nav_;
};

}  // namespace hs
