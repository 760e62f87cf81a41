/*
 * Runs the simulation for an engine and answers spatial questions about it. The body book, the
 * mover book and the navigation world link scene components to the simulation, and a step goes
 * through them in order: push transforms in, step, pull transforms out, then deliver events.
 * Queries flush the body book first, so that components enabled a moment ago count, and turn hits
 * back into components through the keys stored as user data. Attaching and detaching keep the
 * engine's pointer and this object's pointer in agreement.
 */
#include "platform/world/WorldSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/world/CharacterController.h"
#include "platform/world/Collider.h"
#include "platform/world/NavMeshAgent.h"
#include "platform/world/Rigidbody.h"
#include "platform/world/internal/BodyBook.h"
#include "platform/world/internal/EventDelivery.h"
#include "platform/world/internal/Keys.h"
#include "platform/world/internal/MoverBook.h"
#include "platform/world/internal/NavWorld.h"

namespace hs {

// The books take a reference to the simulation, so physics_ has to be built before them. An empty
// dataDir is passed on empty, because joining it with the folder name would give a relative path
// and turn the cache on.
WorldSystem::WorldSystem(Log& log, std::filesystem::path dataDir)
    : log_(log),
      physics_(std::make_unique<PhysicsWorld>(log)),
      bodies_(std::make_unique<worldsys::BodyBook>(*physics_)),
      movers_(std::make_unique<worldsys::MoverBook>(*physics_)),
      nav_(std::make_unique<worldsys::NavWorld>(*bodies_, log,
                                                dataDir.empty() ? dataDir : dataDir / "navcache")) {}

WorldSystem::~WorldSystem() { detach(); }

WorldSystem& WorldSystem::install(Runtime& runtime) {
  auto made = std::make_unique<WorldSystem>(runtime.log, runtime.dataDir);
  // Taken before the move, which leaves made empty.
  WorldSystem& world = *made;
  runtime.physics = std::move(made);
  world.attach(*runtime.engine);
  return world;
}

void WorldSystem::attach(Engine& engine) {
  // A world serves one engine at a time, so the old engine lets go of it before the new one is
  // set.
  if (engine_ && engine_ != &engine) detach();
  engine_ = &engine;
  engine.setPhysics(this);
  nav_->setEngine(&engine);
  // Comes last, because it walks engine_ and hands agents to a navigation world that must already
  // know its engine.
  adoptLiveComponents();
}

void WorldSystem::detach() {
  // The engine may have been given other physics since; only a pointer to this world is cleared.
  if (engine_ && engine_->physics() == this) engine_->setPhysics(nullptr);
  engine_ = nullptr;
  nav_->setEngine(nullptr);
}

// The cast gives null both for an engine without physics and for one driven by another kind of
// bridge.
WorldSystem* WorldSystem::of(const Engine& engine) { return dynamic_cast<WorldSystem*>(engine.physics()); }

// Components that were enabled before the world came missed their chance to report.
void WorldSystem::adoptLiveComponents() {
  engine_->forEachActive([&](GameObject& o) {
    for (const auto& owned : o.components()) {
      Component* c = owned.get();
      if (!c->isActiveAndEnabled()) continue;
      // The books ignore a body or collider they already hold, so attaching to the same engine
      // again adds no second record of it.
      if (auto* b = dynamic_cast<Rigidbody*>(c)) bodies_->addBody(*b);
      if (auto* k = dynamic_cast<Collider*>(c)) bodies_->addCollider(*k);
      if (auto* a = dynamic_cast<NavMeshAgent*>(c)) nav_->addAgent(*a);
      if (auto* m = dynamic_cast<CharacterController*>(c)) movers_->add(*m);
    }
  });
}

void WorldSystem::syncTransforms() {
  bodies_->pushTransforms();
  movers_->pushTransforms();
}

void WorldSystem::step(float seconds) {
  physics_->step(seconds);
  // Has to follow the step, so that the objects carry the new poses by the time events are
  // delivered.
  bodies_->pullTransforms();
}

void WorldSystem::deliverEvents() { worldsys::deliverEvents(*physics_, *bodies_); }

bool WorldSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHitInfo& hit, bool hitTriggers) {
  // Brings in new bodies and colliders only; objects moved since the last push are still met at
  // their old place.
  bodies_->flush();
  RaycastHit h;
  if (!physics_->raycast(origin, direction, maxDistance, h, hitTriggers)) return false;
  // The user data is the component's key; a key that no longer leads to a component counts as a
  // miss, and hit is left untouched.
  Component* what = worldsys::componentOf(physics_->colliderUserData(h.collider));
  if (!what) return false;
  hit = RaycastHitInfo{};
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  hit.collider = dynamic_cast<Collider*>(what);
  // Scenery's static body carries its collider's key and not a Rigidbody's, so this is null for
  // it.
  hit.rigidbody = worldsys::componentAs<Rigidbody>(physics_->bodyUserData(h.body));
  hit.gameObject = &what->gameObject();
  return true;
}

bool WorldSystem::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHitInfo& hit,
                             const Rigidbody* ignore, bool sceneryOnly) {
  bodies_->flush();
  const BodyId skip = ignore ? bodies_->bodyOf(*ignore) : BodyId{};
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is turned away along with zero and negative values.
  if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return false;
  const Vec3 unit = direction / length;
  // A body that does not count is swept past: the ball goes on from where it met it, a few
  // times at most (a crowd between the bull and the camera).
  float travelled = 0.0f;
  for (int pass = 0; pass < 6; ++pass) {
    RaycastHit h;
    const Vec3 from = origin + unit * travelled;
    // A capsule whose height is twice its radius is a ball.
    if (!physics_->capsuleCast(from, radius, 2.0f * radius, unit, maxDistance - travelled, h, skip)) return false;
    Component* what = worldsys::componentOf(physics_->colliderUserData(h.collider));
    Rigidbody* body = worldsys::componentAs<Rigidbody>(physics_->bodyUserData(h.body));
    if (what && !(sceneryOnly && body)) {
      hit = RaycastHitInfo{};
      hit.point = h.point;
      hit.normal = h.normal;
      hit.distance = travelled + h.distance;
      hit.collider = dynamic_cast<Collider*>(what);
      hit.rigidbody = body;
      hit.gameObject = &what->gameObject();
      return true;
    }
    // With radius 0.5, a skipped hit at 3 moves the start to 4.01; a hit 2 further on is then
    // reported at distance 6.01.
    travelled += h.distance + radius * 2.0f + 0.01f;
    if (travelled >= maxDistance) return false;
  }
  return false;
}

bool WorldSystem::sphereCast(Engine& engine, Vec3 origin, float radius, Vec3 direction, float maxDistance,
                             RaycastHitInfo& hit, const Rigidbody* ignore, bool sceneryOnly) {
  WorldSystem* world = of(engine);
  return world && world->sphereCast(origin, radius, direction, maxDistance, hit, ignore, sceneryOnly);
}

bool WorldSystem::raycast(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance, RaycastHitInfo& hit,
                          bool hitTriggers) {
  WorldSystem* world = of(engine);
  return world && world->raycast(origin, direction, maxDistance, hit, hitTriggers);
}

const NavSurface* WorldSystem::navSurface() { return nav_->surface(); }

// A town is open streets and boxes: 0.3-unit cells keep every street walkable for people and
// build the surface in about half the time of the finer default, which matters on a first
// play, before there is a cache.
NavBuildSettings WorldSystem::navBuildSettings() {
  NavBuildSettings settings;
  settings.cellSize = 0.3f;
  return settings;
}

std::size_t WorldSystem::bodyCount() {
  // Bodies are made lazily, so without the flush those still waiting would not be counted.
  bodies_->flush();
  return physics_->bodyCount();
}

}  // namespace hs
