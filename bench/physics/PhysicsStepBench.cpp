// What one fixed step of the town costs through PhysicsWorld, against a bare Bullet world
// holding the same bodies and shapes, configured the same way and given the same velocity
// writes each step. The bare world is the floor; the wrapper adds the velocity rules, the
// contact and trigger bookkeeping and the handle lookups.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "CrowdScene.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Fifty steps of 0.02 s are one simulated second, run before timing so that the 0.01 drop onto the
// floor and the first contacts are not measured.
constexpr int kSettleSteps = 50;

hs::Vec3 vec(crowd::V3 v) { return hs::Vec3(v.x, v.y, v.z); }
btVector3 bt(crowd::V3 v) { return btVector3(v.x, v.y, v.z); }

class HsTown {
public:
  HsTown() : world_(log_) {
    log_.setEcho(false);
    // Centred at y = -0.5 with half height 0.5, so the top face lies at y = 0, where the crowd's
    // start heights expect it.
    const hs::BodyId floor = world_.createBody(hs::BodyDesc::of(hs::BodyType::Static, hs::Vec3(0, -0.5f, 0)));
    world_.addCollider(floor, hs::ColliderDesc::box(hs::Vec3(crowd::kFloorHalf, 0.5f, crowd::kFloorHalf)));
    for (int i = 0; i < crowd::kBuildings; ++i) {
      const hs::BodyId b = world_.createBody(hs::BodyDesc::of(hs::BodyType::Static, vec(crowd::buildingCentre(i))));
      world_.addCollider(b, hs::ColliderDesc::box(vec(crowd::buildingHalf(i))));
    }
    for (int i = 0; i < crowd::kCivilians; ++i) {
      hs::BodyDesc d = hs::BodyDesc::of(hs::BodyType::Dynamic, vec(crowd::civilianStart(i)));
      // Rotation about y stays free while the capsule is kept from tipping over; addDynamic's
      // angular factor is the counterpart.
      d.freeze = hs::Freeze::RotationX | hs::Freeze::RotationZ;
      const hs::BodyId c = world_.createBody(d);
      world_.addCollider(c, hs::ColliderDesc::capsule(crowd::kCivilianRadius, crowd::kCivilianHeight));
      // Pushed in index order, since step() pairs civilians_[i] with civilianWalk(i).
      civilians_.push_back(c);
    }
    hs::BodyDesc b = hs::BodyDesc::of(hs::BodyType::Dynamic, vec(crowd::kBullStart));
    b.mass = crowd::kBullMass;
    b.freeze = hs::Freeze::RotationX | hs::Freeze::RotationZ;
    bull_ = world_.createBody(b);
    world_.addCollider(bull_, hs::ColliderDesc::box(vec(crowd::kBullTrunkHalf)));
    hs::ColliderDesc head = hs::ColliderDesc::box(vec(crowd::kBullHeadHalf));
    // The offset is relative to the body, so the head moves and turns with the trunk as a second
    // collider of one body.
    head.center = vec(crowd::kBullHeadCentre);
    head.tag = "Head";
    world_.addCollider(bull_, head);
  }

  void step() {
    for (int i = 0; i < crowd::kCivilians; ++i) {
      const crowd::V3 w = crowd::civilianWalk(i, step_);
      // The current vertical speed is written back unchanged. Writing 0 here would wipe out the
      // fall speed gravity has built up.
      const float fall = world_.velocity(civilians_[i]).y;
      world_.setVelocity(civilians_[i], hs::Vec3(w.x, fall, w.z));
    }
    // bullHeading gives radians and angleAxis is handed degrees. At 0.02 rad per 0.02 s step the
    // bull turns 1 rad/s, so 12 u/s traces a circle of radius 12.
    world_.setRotation(bull_, hs::angleAxis(glm::degrees(crowd::bullHeading(step_)), hs::Vec3(0, 1, 0)));
    world_.setVelocity(bull_, vec(crowd::bullVelocity(step_)));
    world_.step(crowd::kStep);
    // Settling steps are counted here and in step_ alike, so begins() / steps() is an average over
    // the town's whole life.
    events_ += world_.contactBegins().size();
    ++step_;
  }

  std::size_t begins() const { return events_; }
  int steps() const { return step_; }

private:
  hs::Log log_;
  hs::PhysicsWorld world_;
  std::vector<hs::BodyId> civilians_;
  hs::BodyId bull_;
  int step_ = 0;
  std::size_t events_ = 0;
};

// The same town straight on Bullet, set up as PhysicsWorld sets up its own world.
class BareTown {
public:
  BareTown()
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // With this off, Bullet refreshes the bounds of active bodies only, so the 61 static ones cost
    // nothing there.
    world_.setForceUpdateAllAabbs(false);
    addStatic(btVector3(0, -0.5f, 0), btVector3(crowd::kFloorHalf, 0.5f, crowd::kFloorHalf));
    for (int i = 0; i < crowd::kBuildings; ++i) {
      addStatic(bt(crowd::buildingCentre(i)), bt(crowd::buildingHalf(i)));
    }
    // btCapsuleShape takes the length between the cap centres, not the full height: 1.8 - 2 * 0.3
    // = 1.2.
    const float cylinder = crowd::kCivilianHeight - 2.0f * crowd::kCivilianRadius;
    for (int i = 0; i < crowd::kCivilians; ++i) {
      shapes_.push_back(std::make_unique<btCapsuleShape>(crowd::kCivilianRadius, cylinder));
      civilians_.push_back(addDynamic(bt(crowd::civilianStart(i)), shapes_.back().get(), 1.0f));
    }
    shapes_.push_back(std::make_unique<btBoxShape>(bt(crowd::kBullTrunkHalf)));
    btCollisionShape* trunk = shapes_.back().get();
    shapes_.push_back(std::make_unique<btBoxShape>(bt(crowd::kBullHeadHalf)));
    btCollisionShape* head = shapes_.back().get();
    // No bounding tree for just two children, and room reserved for both. The compound does not
    // own its children, so shapes_ keeps them alive.
    auto compound = std::make_unique<btCompoundShape>(false, 2);
    compound->addChildShape(btTransform::getIdentity(), trunk);
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), bt(crowd::kBullHeadCentre)), head);
    bull_ = addDynamic(bt(crowd::kBullStart), compound.get(), crowd::kBullMass);
    // Moving the pointer leaves the shape at the same address, so the one the bull's body already
    // holds stays valid.
    shapes_.push_back(std::move(compound));
  }

  // Bodies leave the world while it still exists; the members declared after world_ are then
  // destroyed before it, bodies_ ahead of the shapes_ they point to.
  ~BareTown() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
  }

  void step() {
    for (int i = 0; i < crowd::kCivilians; ++i) {
      const crowd::V3 w = crowd::civilianWalk(i, step_);
      btRigidBody* c = civilians_[i];
      c->setLinearVelocity(btVector3(w.x, c->getLinearVelocity().y(), w.z));
    }
    // Works on a copy of the transform so that the position survives and only the rotation is
    // replaced.
    btTransform t = bull_->getWorldTransform();
    t.setRotation(btQuaternion(btVector3(0, 1, 0), crowd::bullHeading(step_)));
    bull_->setWorldTransform(t);
    bull_->setLinearVelocity(bt(crowd::bullVelocity(step_)));
    // Zero substeps makes Bullet advance exactly once by the time passed, with no accumulator or
    // interpolation.
    world_.stepSimulation(crowd::kStep, 0, crowd::kStep);
    ++step_;
  }

private:
  void addStatic(const btVector3& centre, const btVector3& half) {
    shapes_.push_back(std::make_unique<btBoxShape>(half));
    // Mass 0 makes the body static; with no motion state, its position comes from
    // m_startWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes_.back().get());
    info.m_startWorldTransform.setOrigin(centre);
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    bodies_.back()->forceActivationState(ISLAND_SLEEPING);
    world_.addRigidBody(bodies_.back().get());
  }

  btRigidBody* addDynamic(const btVector3& position, btCollisionShape* shape, float mass) {
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(position);
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* body = bodies_.back().get();
    body->setAngularFactor(btVector3(0, 1, 0));
    // Clears Bullet's default flag for gyroscopic forces.
    body->setFlags(0);
    // Setting a velocity does not wake a sleeping Bullet body, so these must never fall asleep.
    body->forceActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(body);
    return body;
  }

  // The world keeps raw pointers to the four members above it, so they must be declared first, to
  // be built before it and destroyed after it.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  // Non-owning, in index order; bodies_ holds the ownership.
  std::vector<btRigidBody*> civilians_;
  btRigidBody* bull_ = nullptr;
  int step_ = 0;
};

template <class Town>
void runTown(benchmark::State& state) {
  // A fresh town per call, so each run starts from step 0 with the same layout and the same walks.
  auto town = std::make_unique<Town>();
  for (int i = 0; i < kSettleSteps; ++i) town->step();
  for (auto _ : state) town->step();
  // The 2 are the floor and the bull: 200 + 60 + 2 = 262.
  state.counters["bodies"] = crowd::kCivilians + crowd::kBuildings + 2;
  // Compiled only for a town that has begins(); BareTown keeps no contact events and reports no
  // such counter.
  if constexpr (requires { town->begins(); }) {
    state.counters["begins/step"] = static_cast<double>(town->begins()) /
                                    static_cast<double>(town->steps());
  }
}

void BM_PhysicsWorldStep(benchmark::State& state) { runTown<HsTown>(state); }
void BM_BareBulletStep(benchmark::State& state) { runTown<BareTown>(state); }

BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
