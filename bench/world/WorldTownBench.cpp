// A frame of the town through the engine (scene objects, components, the world system's
// syncing and event delivery), against the floor: a bare PhysicsWorld and NavCrowd with the
// same bodies and agents doing the same work, driven by a plain loop. The floor's surface is
// built with the very settings the game's world uses, so both walk the same polygons, and
// both draw their errands from it by the same random sequence. Target: within 1.25x at the
// town's 200 civilians.

// The physics headers go before the world's (both name a ContactPoint).
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "TownLayout.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/world/Collider.h"
#include "platform/world/NavMeshAgent.h"
#include "platform/world/Rigidbody.h"
#include "platform/world/WorldSystem.h"

namespace {

using namespace hs;

constexpr float kWarmUpSeconds = 3.0f;

Log& quietLog() {
  static Log log = [] {
    Log l;
    l.setEcho(false);
    l.setCapture(false);
    return l;
  }();
  return log;
}

// The same errand points, in the same order, come out of the same surface: both towns print
// this sum, which tells at a glance that they walk the same polygons.
double fingerprint(const std::vector<Vec3>& errands) {
  double sum = 0.0;
  for (std::size_t i = 0; i < errands.size(); ++i)
    sum += static_cast<double>(i + 1) * (errands[i].x + 0.5 * errands[i].z);
  return sum;
}

// ---- through the engine ----

const std::vector<Vec3>* gErrands = nullptr;
std::int64_t gErrandsDone = 0;

class Wanderer : public Component {
public:
  static constexpr std::string_view kTypeName = "Wanderer";
  int index = 0;
  int errand = 0;
  NavMeshAgent* agent = nullptr;
  void start() override {
    agent = gameObject().getComponent<NavMeshAgent>();
    next();
  }
  void update() override {
    if (!agent->pathPending() && agent->remainingDistance() < town::kArrived) next();
  }
  void next() {
    agent->setDestination((*gErrands)[town::errandOf(index, errand++, gErrands->size())]);
    ++gErrandsDone;
  }
};

class BullRun : public Component {
public:
  static constexpr std::string_view kTypeName = "BullRun";
  int step = 0;
  Rigidbody* body = nullptr;
  void start() override { body = gameObject().getComponent<Rigidbody>(); }
  void fixedUpdate() override {
    Vec3 v = town::bullVelocity(step++);
    v.y = body->velocity().y;
    body->setVelocity(v);
  }
};

struct EngineTown {
  EngineTown() : runtime(options()) {
    WorldSystem& world = WorldSystem::install(runtime);
    Engine& e = *runtime.engine;
    GameObject* ground = e.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    auto* floor = ground->addComponent<BoxCollider>();
    floor->size = {200, 1, 200};
    floor->walkable = true;
    for (const town::Building& b : town::buildings()) {
      GameObject* o = e.createObject("Building");
      o->transform().setPosition(0.5f * (b.min + b.max));
      o->addComponent<BoxCollider>()->size = b.max - b.min;
    }
    errands = town::errands(*world.navSurface());
    gErrands = &errands;
    for (int i = 0; i < town::kCivilians; ++i) {
      GameObject* o = e.createObject("Civilian");
      o->setTag("Human");
      o->transform().setPosition(errands[town::startOf(i, errands.size())]);
      auto* c = o->addComponent<CapsuleCollider>();
      c->radius = town::kCivilianRadius;
      c->height = town::kCivilianHeight;
      c->center = {0, 0.5f * town::kCivilianHeight, 0};
      auto* b = o->addComponent<Rigidbody>();
      b->mass = town::kCivilianMass;
      b->constraints = Rigidbody::kFreezeRotation;
      o->addComponent<NavMeshAgent>();
      o->addComponent<Wanderer>()->index = i;
    }
    GameObject* bull = e.createObject("Bull");
    bull->transform().setPosition(town::kBullStart);
    bull->addComponent<BoxCollider>()->size = town::kBullTrunk;
    auto* body = bull->addComponent<Rigidbody>();
    body->mass = town::kBullMass;
    body->constraints = Rigidbody::kFreezeRotation;
    GameObject* head = e.createObject("Head", bull);
    head->setTag("Head");
    head->transform().setLocalPosition(town::kBullHeadAt);
    head->addComponent<BoxCollider>()->size = town::kBullHead;
    bull->addComponent<BullRun>();
    runtime.seconds(kWarmUpSeconds, town::kFrame);
  }
  static RuntimeOptions options() {
    RuntimeOptions o;
    o.echoLog = false;
    return o;
  }
  Runtime runtime;
  std::vector<Vec3> errands;
};

void BM_TownFrameThroughEngine(benchmark::State& state) {
  EngineTown t;
  gErrandsDone = 0;
  for (auto _ : state) t.runtime.frames(1, town::kFrame);
  state.counters["bodies"] = static_cast<double>(WorldSystem::of(*t.runtime.engine)->bodyCount());
  state.counters["errand_points"] = fingerprint(t.errands);
  // Errands finished per simulated second: both towns should be doing comparable work.
  state.counters["errands/s"] = static_cast<double>(gErrandsDone) / (static_cast<double>(state.iterations()) * town::kFrame);
}
BENCHMARK(BM_TownFrameThroughEngine)->Unit(benchmark::kMicrosecond);

// ---- the floor ----

struct BareTown {
  BareTown() : physics(quietLog()), surface(NavSurface::build(town::geometry(), WorldSystem::navBuildSettings(), quietLog())) {
    BodyId ground = physics.createBody(BodyDesc::of(BodyType::Static, {0, -0.5f, 0}));
    physics.addCollider(ground, ColliderDesc::box({100, 0.5f, 100}));
    for (const town::Building& b : town::buildings()) {
      BodyId id = physics.createBody(BodyDesc::of(BodyType::Static, 0.5f * (b.min + b.max)));
      physics.addCollider(id, ColliderDesc::box(0.5f * (b.max - b.min)));
    }
    errands = town::errands(surface);
    crowd = std::make_unique<NavCrowd>(surface, quietLog());
    for (int i = 0; i < town::kCivilians; ++i) {
      const Vec3 at = errands[town::startOf(i, errands.size())];
      BodyDesc cd = BodyDesc::of(BodyType::Dynamic, at);
      cd.mass = town::kCivilianMass;
      cd.freeze = Freeze::Rotation;
      BodyId id = physics.createBody(cd);
      ColliderDesc capsule = ColliderDesc::capsule(town::kCivilianRadius, town::kCivilianHeight);
      capsule.center = {0, 0.5f * town::kCivilianHeight, 0};
      physics.addCollider(id, capsule);
      civilians.push_back(id);
      agents.push_back(crowd->addAgent(at));
      positions.push_back(at);
      facings.push_back(Quat(1, 0, 0, 0));
      next(i);
    }
    BodyDesc bd = BodyDesc::of(BodyType::Dynamic, town::kBullStart);
    bd.mass = town::kBullMass;
    bd.freeze = Freeze::Rotation;
    bull = physics.createBody(bd);
    physics.addCollider(bull, ColliderDesc::box(0.5f * town::kBullTrunk));
    ColliderDesc head = ColliderDesc::box(0.5f * town::kBullHead);
    head.center = town::kBullHeadAt;
    physics.addCollider(bull, head);
    for (int i = 0; i < static_cast<int>(kWarmUpSeconds / town::kFrame); ++i) frame();
  }
  void next(int i) {
    ++errandsDone;
    crowd->setDestination(agents[i], errands[town::errandOf(i, errand[i]++, errands.size())]);
  }
  // What the engine does in a frame, minus the engine: the fixed steps, then the errands, one
  // crowd update, and the agents' positions read back.
  void frame() {
    accumulator += town::kFrame;
    while (accumulator + 1e-6 >= town::kStep) {
      Vec3 v = town::bullVelocity(step++);
      v.y = physics.velocity(bull).y;
      physics.setVelocity(bull, v);
      // Carried by their agents: put where the agents are, then simulated for the step.
      for (std::size_t i = 0; i < civilians.size(); ++i) {
        physics.setPosition(civilians[i], positions[i]);
        physics.setRotation(civilians[i], facings[i]);
      }
      physics.step(town::kStep);
      benchmark::DoNotOptimize(physics.contactBegins().size());
      accumulator -= town::kStep;
    }
    for (int i = 0; i < town::kCivilians; ++i) {
      if (!crowd->pathPending(agents[i]) && crowd->remainingDistance(agents[i]) < town::kArrived) next(i);
    }
    crowd->update(town::kFrame);
    for (int i = 0; i < town::kCivilians; ++i) {
      positions[i] = crowd->position(agents[i]);
      const Vec3 f = crowd->facing(agents[i]);
      facings[i] = lookRotation(f);
      Vec3 v = physics.velocity(civilians[i]);
      v.y = 0.0f;
      physics.setVelocity(civilians[i], v);
    }
  }

  PhysicsWorld physics;
  NavSurface surface;
  std::unique_ptr<NavCrowd> crowd;
  std::vector<Vec3> errands;
  std::vector<BodyId> civilians;
  std::vector<AgentId> agents;
  std::vector<Vec3> positions;
  std::vector<Quat> facings;
  int errand[town::kCivilians] = {};
  BodyId bull;
  double accumulator = 0.0;
  int step = 0;
  std::int64_t errandsDone = 0;
};

void BM_TownFrameBareFloor(benchmark::State& state) {
  BareTown t;
  t.errandsDone = 0;
  for (auto _ : state) t.frame();
  state.counters["bodies"] = static_cast<double>(t.physics.bodyCount());
  state.counters["errand_points"] = fingerprint(t.errands);
  state.counters["errands/s"] = static_cast<double>(t.errandsDone) / (static_cast<double>(state.iterations()) * town::kFrame);
}
BENCHMARK(BM_TownFrameBareFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
