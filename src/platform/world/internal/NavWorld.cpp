#include "platform/world/internal/NavWorld.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavSurface.h"
#include "platform/world/NavMeshAgent.h"
#include "platform/world/WorldSystem.h"
#include "platform/world/Rigidbody.h"
#include "platform/world/internal/BodyBook.h"
#include "platform/world/internal/Keys.h"

namespace hs::worldsys {

namespace {

// Slower than this an agent keeps the way it faces.
constexpr float kTurnSpeed = 1e-3f;
// A move of the object by something else (a hand, or a push its body took) shorter than this
// is the agent's to overrule: a body resting on the ground settles a little every step, and
// taking the agent along plans its path again.
constexpr float kFollowDistance = 0.05f;

AgentParams paramsOf(const NavMeshAgent& a) {
  AgentParams p;
  p.radius = a.radius;
  p.height = a.height;
  p.speed = a.speed;
  p.acceleration = a.acceleration;
  p.angularSpeed = a.angularSpeed;
  p.stoppingDistance = a.stoppingDistance;
  p.autoBraking = a.autoBraking;
  p.avoidance = a.avoidance;
  return p;
}

Vec3 lift(const NavMeshAgent& a) { return Vec3(0.0f, a.baseOffset, 0.0f); }

std::uint64_t pack(AgentId id) {
  return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

}  // namespace

NavWorld::NavWorld(BodyBook& bodies, Log& log, std::filesystem::path cacheFolder)
    : bodies_(bodies), log_(log), cacheFolder_(std::move(cacheFolder)) {}

NavWorld::~NavWorld() = default;

void NavWorld::addAgent(const NavMeshAgent& agent) {
  const std::uint64_t key = keyOf(agent);
  if (index_.count(key)) return;
  Rec rec;
  rec.key = key;
  index_[key] = recs_.size();
  recs_.push_back(rec);
}

void NavWorld::removeAgent(const NavMeshAgent& agent) {
  auto it = index_.find(keyOf(agent));
  if (it == index_.end()) return;
  const std::size_t i = it->second;
  if (crowd_ && recs_[i].id.valid()) crowd_->removeAgent(recs_[i].id);
  index_.erase(it);
  if (i + 1 != recs_.size()) {
    recs_[i] = recs_.back();
    index_[recs_[i].key] = i;
  }
  recs_.pop_back();
}

NavWorld::Rec* NavWorld::find(const NavMeshAgent& agent) {
  auto it = index_.find(keyOf(agent));
  return it == index_.end() ? nullptr : &recs_[it->second];
}

NavCrowd* NavWorld::crowd() {
  if (!engine_) return nullptr;
  const bool newScene = !built_ || builtForLoads_ != engine_->sceneLoads();
  // An empty surface is tried again once scenery has come or gone.
  const bool retry = built_ && !crowd_ && builtWithColliders_ != bodies_.colliderCount();
  if (newScene || retry) rebuild();
  return crowd_.get();
}

const NavSurface* NavWorld::surface() {
  crowd();
  return surface_.get();
}

void NavWorld::rebuild() {
  const bool newScene = !built_ || builtForLoads_ != engine_->sceneLoads();
  crowd_.reset();
  surface_.reset();
  for (Rec& r : recs_) {
    r.id = {};
    r.failed = false;
  }
  NavGeometry geometry;
  bodies_.forEachStatic([&](const Collider& c, const Box3& box) {
    if (c.walkable) {
      geometry.addFloor(box.min.x, box.min.z, box.max.x, box.max.z, box.max.y);
    } else {
      geometry.addBox(box.min, box.max);
    }
  });
  built_ = true;
  builtForLoads_ = engine_->sceneLoads();
  builtWithColliders_ = bodies_.colliderCount();
  if (geometry.indices.empty()) {
    if (newScene) log_.warning("navigation: the scene has no static colliders to walk on; agents stay put");
    return;
  }
  NavCacheOptions cache;
  if (!cacheFolder_.empty()) cache.folder = cacheFolder_;
  surface_ = std::make_unique<NavSurface>(
      NavSurface::build(geometry, WorldSystem::navBuildSettings(), log_, cache));
  if (surface_->empty()) return;
  crowd_ = std::make_unique<NavCrowd>(*surface_, log_);
}

AgentId NavWorld::place(const NavMeshAgent& agent) {
  Rec* rec = find(agent);
  return rec ? place(*rec, agent) : AgentId{};
}

AgentId NavWorld::place(Rec& rec, const NavMeshAgent& agent) {
  NavCrowd* c = crowd();
  if (!c) return {};
  if (rec.id.valid()) return rec.id;
  const Vec3 here = agent.transform().position();
  if (rec.failed && here == rec.lastPosition) return {};
  rec.lastPosition = here;
  rec.applied = paramsOf(agent);
  rec.id = c->addAgent(here - lift(agent), rec.applied);
  rec.failed = !rec.id.valid();
  if (rec.id.valid()) c->setStopped(rec.id, agent.isStopped());
  // Queries place lazily through const paths; the handle is only a mirror for tools.
  const_cast<NavMeshAgent&>(agent).setAgentHandle(pack(rec.id));
  return rec.id;
}

bool NavWorld::warp(const NavMeshAgent& agent, Vec3 position) {
  Rec* rec = find(agent);
  if (!rec) return false;
  const AgentId id = place(*rec, agent);
  if (!id.valid() || !crowd_->warp(id, position - lift(agent))) return false;
  Transform& t = agent.transform();
  t.setPosition(crowd_->position(id) + lift(agent));
  rec->lastPosition = t.position();
  return true;
}

void NavWorld::syncFields(Rec& rec, const NavMeshAgent& a) {
  AgentParams& p = rec.applied;
  if (a.speed != p.speed) crowd_->setSpeed(rec.id, p.speed = a.speed);
  if (a.acceleration != p.acceleration) crowd_->setAcceleration(rec.id, p.acceleration = a.acceleration);
  if (a.angularSpeed != p.angularSpeed) crowd_->setAngularSpeed(rec.id, p.angularSpeed = a.angularSpeed);
  if (a.stoppingDistance != p.stoppingDistance)
    crowd_->setStoppingDistance(rec.id, p.stoppingDistance = a.stoppingDistance);
  if (a.autoBraking != p.autoBraking) crowd_->setAutoBraking(rec.id, p.autoBraking = a.autoBraking);
}

void NavWorld::frame() {
  if (!engine_) return;
  const std::uint64_t frameNo = engine_->time().frameCount();
  if (frameNo == lastFrame_) return;
  lastFrame_ = frameNo;
  NavCrowd* c = crowd();
  if (!c) return;
  const float dt = engine_->time().deltaTime();

  for (Rec& r : recs_) {
    const auto* a = componentAs<NavMeshAgent>(r.key);
    if (!a || !place(r, *a).valid()) continue;
    syncFields(r, *a);
    // An object put somewhere else (by hand, or thrown by its body) takes its agent along.
    const Vec3 here = a->transform().position();
    if (std::hypot(here.x - r.lastPosition.x, here.z - r.lastPosition.z) > kFollowDistance) {
      c->warp(r.id, here - lift(*a));
    }
  }
  c->update(dt);
  for (Rec& r : recs_) {
    const auto* a = componentAs<NavMeshAgent>(r.key);
    if (!a || !r.id.valid()) continue;
    Transform& t = a->transform();
    t.setPosition(c->position(r.id) + lift(*a));
    Vec3 v = c->velocity(r.id);
    v.y = 0.0f;
    if (dt > 0.0f && glm::length(v) > kTurnSpeed) {
      t.setRotation(rotateTowards(t.rotation(), lookRotation(v), a->angularSpeed * dt));
    }
    r.lastPosition = t.position();
    carry(*a);
  }
}

// The agent holds its object at the surface's height; a dynamic body there would otherwise
// gather speed downwards step after step (it is put back up before it ever lands).
void NavWorld::carry(const NavMeshAgent& agent) {
  for (const auto& owned : agent.gameObject().components()) {
    auto* body = dynamic_cast<Rigidbody*>(owned.get());
    if (!body || body->isKinematic || !body->isActiveAndEnabled()) continue;
    const Vec3 v = body->velocity();
    if (v.y != 0.0f) body->setVelocity({v.x, 0.0f, v.z});
    return;
  }
}

}  // namespace hs::worldsys
