#include "platform/navigation/NavCrowd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include "platform/log/Log.h"
#include "platform/navigation/internal/AgentPath.h"
#include "platform/navigation/internal/SurfaceImpl.h"

namespace hs {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Closer than this to its stopping point, an agent has arrived.
constexpr float kArriveEpsilon = 0.01f;
// A destination this close to the one held is the same destination.
constexpr float kSameDestinationSq = 1e-8f;
// Without avoidance the agent looks for neighbours in a circle this small, i.e. none.
constexpr float kNoAvoidanceRange = 0.001f;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }
void put(float* out, Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
float nonNegative(float v, float fallback) { return std::isfinite(v) && v >= 0.0f ? v : fallback; }

AgentParams sanitised(AgentParams p) {
  const AgentParams d;
  p.radius = p.radius > 0.0f && std::isfinite(p.radius) ? p.radius : d.radius;
  p.height = p.height > 0.0f && std::isfinite(p.height) ? p.height : d.height;
  p.speed = nonNegative(p.speed, 0.0f);
  p.acceleration = nonNegative(p.acceleration, 0.0f);
  p.angularSpeed = nonNegative(p.angularSpeed, 0.0f);
  p.stoppingDistance = nonNegative(p.stoppingDistance, 0.0f);
  return p;
}

dtCrowdAgentParams crowdParams(const AgentParams& p) {
  dtCrowdAgentParams c;
  std::memset(&c, 0, sizeof c);
  c.radius = p.radius;
  c.height = p.height;
  c.maxAcceleration = p.acceleration;
  c.maxSpeed = p.speed;
  c.collisionQueryRange = p.avoidance ? p.radius * 12.0f : kNoAvoidanceRange;
  c.pathOptimizationRange = p.radius * 30.0f;
  c.separationWeight = 0.0f;
  c.updateFlags = p.avoidance ? DT_CROWD_OBSTACLE_AVOIDANCE : 0;
  c.obstacleAvoidanceType = 0;
  c.queryFilterType = 0;
  return c;
}

// Medium quality adaptive sampling: a good balance for tens to hundreds of agents.
dtObstacleAvoidanceParams avoidanceParams() {
  dtObstacleAvoidanceParams a;
  a.velBias = 0.5f;
  a.weightDesVel = 2.0f;
  a.weightCurVel = 0.75f;
  a.weightSide = 0.75f;
  a.weightToi = 2.5f;
  a.horizTime = 2.5f;
  a.gridSize = 33;
  a.adaptiveDivs = 5;
  a.adaptiveRings = 2;
  a.adaptiveDepth = 2;
  return a;
}

struct CrowdFree {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

float horizontalLength(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

struct NavCrowd::Impl {
  struct Slot {
    std::uint32_t generation = 1;
    bool alive = false;
    int crowdIndex = -1;
    AgentParams params;
    std::unique_ptr<nav::AgentPath> path;
    bool pending = false;
    bool hasDestination = false;
    Vec3 requested{0.0f};  // the point last asked for, before projection
    Vec3 target{0.0f};     // on the surface
    dtPolyRef targetRef = 0;
    float remaining = 0.0f;
    bool stopped = false;
    Vec3 facing{0.0f, 0.0f, 1.0f};
  };

  std::shared_ptr<NavSurface::Impl> surface;
  Log& log;
  NavCrowdSettings settings;
  std::unique_ptr<dtCrowd, CrowdFree> crowd;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query;
  dtQueryFilter filter;
  int capacity = 0;
  float maxRadius = 0.0f;
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::size_t count = 0;

  Impl(std::shared_ptr<NavSurface::Impl> s, Log& l, const NavCrowdSettings& cfg)
      : surface(std::move(s)), log(l), settings(cfg) {}

  Slot* find(AgentId id) {
    if (id.index >= slots.size()) return nullptr;
    Slot& s = slots[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
  }
  const Slot* find(AgentId id) const { return const_cast<Impl*>(this)->find(id); }

  dtCrowdAgent* agent(const Slot& s) { return crowd->getEditableAgent(s.crowdIndex); }
  const dtCrowdAgent* agent(const Slot& s) const { return crowd->getEditableAgent(s.crowdIndex); }

  bool project(Vec3 point, dtPolyRef& ref, Vec3& onSurface) const {
    ref = 0;
    if (!query || !finite(point)) return false;
    const Vec3 ext = settings.placementExtents;
    const dtStatus st = query->findNearestPoly(&point.x, &ext.x, &filter, &ref, &onSurface.x);
    return dtStatusSucceed(st) && ref != 0;
  }

  bool init() {
    if (!surface) return false;
    query.reset(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(surface->mesh, NavSurface::Impl::kQueryNodes))) {
      query.reset();
      return false;
    }
    return makeCrowd(std::max(1, settings.initialCapacity), std::max(0.1f, settings.maxAgentRadius));
  }

  // A fresh dtCrowd of the given size, with every living agent carried over.
  bool makeCrowd(int newCapacity, float newMaxRadius) {
    std::unique_ptr<dtCrowd, CrowdFree> next(dtAllocCrowd());
    if (!next || !next->init(newCapacity, newMaxRadius, surface->mesh)) return false;
    const dtObstacleAvoidanceParams avoid = avoidanceParams();
    next->setObstacleAvoidanceParams(0, &avoid);
    for (Slot& s : slots) {
      if (!s.alive) continue;
      const dtCrowdAgent* old = agent(s);
      const dtCrowdAgentParams params = crowdParams(s.params);
      const int idx = next->addAgent(old->npos, &params);
      if (idx < 0) return false;
      dtCrowdAgent* moved = next->getEditableAgent(idx);
      dtVcopy(moved->vel, old->vel);
      if (old->targetState == DT_CROWDAGENT_TARGET_VELOCITY)
        next->requestMoveVelocity(idx, old->targetPos);
      s.crowdIndex = idx;
    }
    crowd = std::move(next);
    capacity = newCapacity;
    maxRadius = newMaxRadius;
    return true;
  }

  void plan(Slot& s) {
    s.pending = false;
    dtCrowdAgent* ag = agent(s);
    const dtPolyRef start = ag->corridor.getFirstPoly();
    nav::AgentPath::Kind kind = nav::AgentPath::Kind::None;
    if (ag->state == DT_CROWDAGENT_STATE_WALKING && start)
      kind = s.path->plan(*query, filter, start, ag->npos, s.targetRef, &s.target.x);
    else
      s.path->clear();
    s.remaining = kind == nav::AgentPath::Kind::Complete ? s.path->remaining() : kInfinity;
  }

  // Chooses the velocity asked of the crowd this step and caps the current one, so that the
  // speed limit, braking and the stopping point hold exactly whatever the crowd's own steering.
  void steer(Slot& s, float dt) {
    dtCrowdAgent* ag = agent(s);
    const AgentParams& p = s.params;
    Vec3 desired{0.0f};
    float cap = p.speed;
    const nav::AgentPath& path = *s.path;
    if (path.kind() != nav::AgentPath::Kind::None && ag->state == DT_CROWDAGENT_STATE_WALKING) {
      const float left = path.remaining() - p.stoppingDistance;
      if (left > kArriveEpsilon && path.cornerCount() > 0) {
        float v = p.speed;
        if (p.autoBraking) v = std::min(v, std::sqrt(2.0f * p.acceleration * left));
        if (dt > 0.0f) v = std::min(v, left / dt);  // never step past the stopping point
        cap = v;
        if (!s.stopped) {
          Vec3 dir = path.corner(0) - toVec(ag->npos);
          dir.y = 0.0f;
          const float len = horizontalLength(dir);
          if (len > 1e-6f) desired = dir * (v / len);
        }
      } else {
        cap = 0.0f;  // arrived: stand still here
      }
    }
    const Vec3 vel = toVec(ag->vel);
    const float speedNow = glm::length(vel);
    if (speedNow > cap) put(ag->vel, speedNow > 0.0f ? vel * (cap / speedNow) : Vec3{0.0f});
    crowd->requestMoveVelocity(s.crowdIndex, &desired.x);
  }

  void follow(Slot& s, float dt) {
    dtCrowdAgent* ag = agent(s);
    if (s.path->kind() != nav::AgentPath::Kind::None) {
      s.path->follow(ag->npos, *query, filter, s.params.radius * 30.0f);
      // Both corridors constrain the same motion to the same surface; should they ever
      // disagree, the path's corridor wins so that steering and position stay consistent.
      const Vec3 on = s.path->position();
      const Vec3 d = on - toVec(ag->npos);
      if (glm::dot(d, d) > 1e-6f) {
        put(ag->npos, on);
        ag->corridor.reset(s.path->firstPoly(), ag->npos);
      }
      s.remaining =
          s.path->kind() == nav::AgentPath::Kind::Complete ? s.path->remaining() : kInfinity;
    }
    turn(s, toVec(ag->vel), dt);
  }

  void turn(Slot& s, Vec3 vel, float dt) {
    if (horizontalLength(vel) < 1e-3f) return;
    const float current = std::atan2(s.facing.x, s.facing.z);
    const float wanted = std::atan2(vel.x, vel.z);
    float delta = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float maxTurn = glm::radians(s.params.angularSpeed) * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    const float yaw = current + delta;
    s.facing = {std::sin(yaw), 0.0f, std::cos(yaw)};
  }

  void resetAgentAt(Slot& s, dtPolyRef ref, Vec3 at) {
    dtCrowdAgent* ag = agent(s);
    ag->corridor.reset(ref, &at.x);
    ag->boundary.reset();
    put(ag->npos, at);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    ag->desiredSpeed = 0.0f;
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    const float zero[3] = {0, 0, 0};
    crowd->requestMoveVelocity(s.crowdIndex, zero);
  }
};

NavCrowd::NavCrowd(const NavSurface& surface, Log& log, const NavCrowdSettings& settings)
    : impl_(std::make_unique<Impl>(surface.impl(), log, settings)) {
  if (!surface.impl()) {
    log.warning("navigation: crowd created on an empty surface; agents cannot be placed");
    return;
  }
  if (!impl_->init()) {
    log.error("navigation: could not create the crowd");
    impl_->crowd.reset();
  }
}

NavCrowd::~NavCrowd() = default;

std::size_t NavCrowd::size() const { return impl_->count; }
bool NavCrowd::contains(AgentId id) const { return impl_->find(id) != nullptr; }

AgentId NavCrowd::addAgent(Vec3 position, const AgentParams& requested) {
  Impl& m = *impl_;
  if (!m.crowd) return {};
  const AgentParams params = sanitised(requested);
  dtPolyRef ref = 0;
  Vec3 at{0.0f};
  if (!m.project(position, ref, at)) {
    m.log.warning("navigation: agent at (" + std::to_string(position.x) + ", " +
                  std::to_string(position.y) + ", " + std::to_string(position.z) +
                  ") is not on the surface");
    return {};
  }
  if (static_cast<int>(m.count) >= m.capacity || params.radius > m.maxRadius) {
    const int cap = static_cast<int>(m.count) >= m.capacity ? m.capacity * 2 : m.capacity;
    if (!m.makeCrowd(cap, std::max(m.maxRadius, params.radius))) {
      m.log.error("navigation: could not grow the crowd");
      return {};
    }
  }
  const dtCrowdAgentParams cp = crowdParams(params);
  const int idx = m.crowd->addAgent(&at.x, &cp);
  if (idx < 0) {
    m.log.error("navigation: the crowd refused an agent");
    return {};
  }

  std::uint32_t index;
  if (!m.freeSlots.empty()) {
    index = m.freeSlots.back();
    m.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m.slots.size());
    m.slots.emplace_back();
  }
  Impl::Slot& s = m.slots[index];
  const std::uint32_t generation = s.generation;
  s = Impl::Slot{};
  s.generation = generation;
  s.alive = true;
  s.crowdIndex = idx;
  s.params = params;
  s.path = std::make_unique<nav::AgentPath>(NavSurface::Impl::kMaxPathPolys);
  ++m.count;
  return {index, generation};
}

void NavCrowd::removeAgent(AgentId id) {
  Impl::Slot* s = impl_->find(id);
  if (!s) return;
  impl_->crowd->removeAgent(s->crowdIndex);
  s->alive = false;
  s->path.reset();
  if (++s->generation == 0) s->generation = 1;
  impl_->freeSlots.push_back(id.index);
  --impl_->count;
}

bool NavCrowd::setDestination(AgentId id, Vec3 point) {
  Impl& m = *impl_;
  Impl::Slot* s = m.find(id);
  if (!s) return false;
  const bool held = s->hasDestination || s->pending;
  if (held && point == s->requested) return true;
  dtPolyRef ref = 0;
  Vec3 target{0.0f};
  if (!m.project(point, ref, target)) return false;
  s->requested = point;
  const Vec3 d = target - s->target;
  if (held && !s->pending && ref == s->targetRef && glm::dot(d, d) < kSameDestinationSq)
    return true;
  s->target = target;
  s->targetRef = ref;
  s->hasDestination = true;
  s->pending = true;
  return true;
}

float NavCrowd::remainingDistance(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  return s ? s->remaining : kInfinity;
}

bool NavCrowd::pathPending(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  return s && s->pending;
}

bool NavCrowd::hasPath(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  return s && s->path->kind() != nav::AgentPath::Kind::None;
}

Vec3 NavCrowd::position(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  return s ? toVec(impl_->agent(*s)->npos) : Vec3{0.0f};
}

Vec3 NavCrowd::velocity(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  return s ? toVec(impl_->agent(*s)->vel) : Vec3{0.0f};
}

Vec3 NavCrowd::facing(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  return s ? s->facing : Vec3{0.0f, 0.0f, 1.0f};
}

bool NavCrowd::warp(AgentId id, Vec3 point) {
  Impl& m = *impl_;
  Impl::Slot* s = m.find(id);
  if (!s) return false;
  dtPolyRef ref = 0;
  Vec3 at{0.0f};
  if (!m.project(point, ref, at)) return false;
  m.resetAgentAt(*s, ref, at);
  s->path->clear();
  if (s->hasDestination) s->pending = true;
  return true;
}

void NavCrowd::setSpeed(AgentId id, float speed) {
  if (Impl::Slot* s = impl_->find(id)) s->params.speed = nonNegative(speed, 0.0f);
}
float NavCrowd::speed(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  return s ? s->params.speed : 0.0f;
}

void NavCrowd::setAcceleration(AgentId id, float acceleration) {
  Impl::Slot* s = impl_->find(id);
  if (!s) return;
  s->params.acceleration = nonNegative(acceleration, 0.0f);
  const dtCrowdAgentParams cp = crowdParams(s->params);
  impl_->crowd->updateAgentParameters(s->crowdIndex, &cp);
}
float NavCrowd::acceleration(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  return s ? s->params.acceleration : 0.0f;
}

void NavCrowd::setAngularSpeed(AgentId id, float degreesPerSecond) {
  if (Impl::Slot* s = impl_->find(id)) s->params.angularSpeed = nonNegative(degreesPerSecond, 0.0f);
}
float NavCrowd::angularSpeed(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  return s ? s->params.angularSpeed : 0.0f;
}

void NavCrowd::setStoppingDistance(AgentId id, float distance) {
  if (Impl::Slot* s = impl_->find(id)) s->params.stoppingDistance = nonNegative(distance, 0.0f);
}
float NavCrowd::stoppingDistance(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  return s ? s->params.stoppingDistance : 0.0f;
}

void NavCrowd::setAutoBraking(AgentId id, bool on) {
  if (Impl::Slot* s = impl_->find(id)) s->params.autoBraking = on;
}
bool NavCrowd::autoBraking(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  return s && s->params.autoBraking;
}

void NavCrowd::setStopped(AgentId id, bool stopped) {
  if (Impl::Slot* s = impl_->find(id)) s->stopped = stopped;
}
bool NavCrowd::stopped(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  return s && s->stopped;
}

void NavCrowd::update(float dt) {
  Impl& m = *impl_;
  if (!m.crowd) return;
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  for (Impl::Slot& s : m.slots) {
    if (!s.alive) continue;
    if (s.pending) m.plan(s);
    m.steer(s, dt);
  }
  if (dt <= 0.0f) return;
  m.crowd->update(dt, nullptr);
  for (Impl::Slot& s : m.slots)
    if (s.alive) m.follow(s, dt);
}

}  // namespace hs
