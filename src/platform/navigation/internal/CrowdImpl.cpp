/*
 * Moves agents with a Detour crowd that is given only velocities, while the paths are planned and
 * followed here. replan queues a slot, and plan runs the searches: beginPlan fills in the two ends
 * and finishPlan hands the result to the slot's AgentPath. steer turns that path into a velocity
 * for the crowd, and follow then brings path, position and facing in line with where the agent
 * went. init has to succeed first, since it creates the query, the planner and the crowd that the
 * rest use.
 */
#include "platform/navigation/internal/CrowdImpl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <DetourCommon.h>

namespace hs {

namespace {

// The distance given when the target has no complete path to it.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Closer than this to its stopping point, an agent has arrived.
constexpr float kArriveEpsilon = 0.01f;
// Without avoidance the agent looks for neighbours in a circle this small, i.e. none.
constexpr float kNoAvoidanceRange = 0.001f;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }
void put(float* out, Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
// NaN and infinity take the fallback as well as negatives; zero is kept.
float nonNegative(float v, float fallback) { return std::isfinite(v) && v >= 0.0f ? v : fallback; }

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

float horizontalLength(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

namespace nav {

// Radius and height must be above zero and fall back to their defaults. The other values may be
// zero and fall back to it, so a NaN speed gives an agent that stands still.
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
  // The Detour struct has no defaults, so whatever is not set below must start as zero.
  std::memset(&c, 0, sizeof c);
  c.radius = p.radius;
  c.height = p.height;
  c.maxAcceleration = p.acceleration;
  c.maxSpeed = p.speed;
  // A radius of 0.5 looks for neighbours within 6 units.
  c.collisionQueryRange = p.avoidance ? p.radius * 12.0f : kNoAvoidanceRange;
  c.pathOptimizationRange = p.radius * 30.0f;
  c.separationWeight = 0.0f;
  // Detour's own path optimising, turn anticipation and separation stay off, because the route
  // comes from AgentPath.
  c.updateFlags = p.avoidance ? DT_CROWD_OBSTACLE_AVOIDANCE : 0;
  c.obstacleAvoidanceType = 0;
  c.queryFilterType = 0;
  return c;
}

}  // namespace nav

// The generation check turns down ids of agents whose slot has since been given to another.
NavCrowd::Impl::Slot* NavCrowd::Impl::find(AgentId id) {
  if (id.index >= slots.size()) return nullptr;
  Slot& s = slots[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}

// Go by the return value, not by ref: when the nearest point lies outside the box, ref is set
// although the result is false.
bool NavCrowd::Impl::project(Vec3 point, dtPolyRef& ref, Vec3& onSurface) const {
  ref = 0;
  if (!query || !finite(point)) return false;
  const Vec3 ext = settings.placementExtents;
  const dtStatus st = query->findNearestPoly(&point.x, &ext.x, &filter, &ref, &onSurface.x);
  return dtStatusSucceed(st) && ref != 0 && nav::insideBox(onSurface, point, ext);
}

// Works on the bits of the floats, so points that differ only in the last digit are remembered
// separately.
std::size_t NavCrowd::Impl::PointHash::operator()(const Vec3& p) const {
  std::uint32_t b[3];
  std::memcpy(b, &p.x, sizeof b);
  return (static_cast<std::size_t>(b[0]) * 73856093u) ^ (static_cast<std::size_t>(b[1]) * 19349663u) ^
         (static_cast<std::size_t>(b[2]) * 83492791u);
}

bool NavCrowd::Impl::projectDestination(Vec3 point, dtPolyRef& ref, Vec3& onSurface) {
  // Moving goals would make every point new; past this many the memo starts over.
  constexpr std::size_t kRemembered = 4096;
  // Such points skip the memo, as project turns them down without searching.
  if (!finite(point)) return project(point, ref, onSurface);
  auto it = projected.find(point);
  if (it == projected.end()) {
    if (projected.size() >= kRemembered) projected.clear();
    Projection p;
    // Failures are remembered too, so asking again for a place off the surface costs no new
    // search.
    p.onSurface = project(point, p.ref, p.at);
    it = projected.emplace(point, p).first;
  }
  ref = it->second.ref;
  onSurface = it->second.at;
  return it->second.onSurface;
}

bool NavCrowd::Impl::init() {
  if (!surface) return false;
  query.reset(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(surface->mesh, NavSurface::Impl::kQueryNodes))) {
    // A null query is what project checks for, so a half-made one must not stay behind.
    query.reset();
    return false;
  }
  planner = std::make_unique<nav::PathPlanner>(NavSurface::Impl::kMaxPathPolys, filter);
  if (!planner->init(surface->mesh, NavSurface::Impl::kQueryNodes)) return false;
  // The lower limits keep a zero or negative setting from reaching Detour: a capacity of 0 becomes
  // 1.
  return makeCrowd(std::max(1, settings.initialCapacity), std::max(0.1f, settings.maxAgentRadius));
}

// Fills a new crowd from the living slots and then swaps it in. The old crowd has to last until
// the loop ends, because each agent's position and velocity are read from it.
bool NavCrowd::Impl::makeCrowd(int newCapacity, float newMaxRadius) {
  std::unique_ptr<dtCrowd, nav::CrowdFree> next(dtAllocCrowd());
  if (!next || !next->init(newCapacity, newMaxRadius, surface->mesh)) return false;
  const dtObstacleAvoidanceParams avoid = avoidanceParams();
  next->setObstacleAvoidanceParams(0, &avoid);
  for (Slot& s : slots) {
    if (!s.alive) continue;
    const dtCrowdAgent* old = agent(s);
    const dtCrowdAgentParams params = nav::crowdParams(s.params);
    const int idx = next->addAgent(old->npos, &params);
    if (idx < 0) return false;
    dtCrowdAgent* moved = next->getEditableAgent(idx);
    // addAgent starts an agent at rest, so its speed is carried over by hand.
    dtVcopy(moved->vel, old->vel);
    // In this state Detour keeps the requested velocity in targetPos, so this passes on a
    // velocity, not a place.
    if (old->targetState == DT_CROWDAGENT_TARGET_VELOCITY)
      next->requestMoveVelocity(idx, old->targetPos);
    s.crowdIndex = idx;
  }
  crowd = std::move(next);
  capacity = newCapacity;
  maxRadius = newMaxRadius;
  return true;
}

// Takes the agent's position at the time of the call, not the one it had when the path was
// requested.
bool NavCrowd::Impl::beginPlan(std::uint32_t slot, nav::PathPlanner::Search& search) {
  Slot& s = slots[slot];
  const dtCrowdAgent* ag = agent(s);
  const dtPolyRef start = ag->corridor.getFirstPoly();
  // An agent that is not walking on the mesh has nowhere to search from, so its request ends here
  // without a path.
  if (ag->state != DT_CROWDAGENT_STATE_WALKING || !start) {
    s.pending = false;
    s.path->clear();
    s.remaining = kInfinity;
    return false;
  }
  search.startRef = start;
  search.startPos = toVec(ag->npos);
  search.targetRef = s.targetRef;
  search.targetPos = s.target;
  return true;
}

void NavCrowd::Impl::finishPlan(std::uint32_t slot, const nav::PathPlanner::Search& search,
                                const dtPolyRef* polys, int count) {
  Slot& s = slots[slot];
  if (search.targetRef != s.targetRef || search.targetPos != s.target) {
    // Asked for somewhere else while this was searched: still pending, for the new place.
    planner->request(slot);
    return;
  }
  s.pending = false;
  const nav::AgentPath::Kind kind =
      s.path->adopt(*query, filter, polys, count, search.startRef, &search.startPos.x,
                    search.targetRef, &search.targetPos.x, agent(s)->npos);
  // An agent with a partial path still walks it, but its distance reads infinite because the
  // target is out of reach.
  s.remaining = kind == nav::AgentPath::Kind::Complete ? s.path->remaining() : kInfinity;
}

void NavCrowd::Impl::replan(std::uint32_t slot) {
  // Cancel first: the other way round, it would take back the new request.
  planner->cancel(slot);
  planner->request(slot);
}

void NavCrowd::Impl::plan() {
  planner->update(
      settings.planIterations,
      [this](std::uint32_t slot, nav::PathPlanner::Search& search) { return beginPlan(slot, search); },
      [this](std::uint32_t slot, const nav::PathPlanner::Search& search, const dtPolyRef* polys,
             int count) { finishPlan(slot, search, polys, count); });
}

// Chooses the velocity asked of the crowd this step and caps the current one, so that the
// speed limit, braking and the stopping point hold exactly whatever the crowd's own steering.
void NavCrowd::Impl::steer(Slot& s, float dt) {
  dtCrowdAgent* ag = agent(s);
  const AgentParams& p = s.params;
  Vec3 desired{0.0f};
  float cap = p.speed;
  const nav::AgentPath& path = *s.path;
  if (path.kind() != nav::AgentPath::Kind::None && ag->state == DT_CROWDAGENT_STATE_WALKING) {
    const float left = path.remaining() - p.stoppingDistance;
    if (left > kArriveEpsilon && path.cornerCount() > 0) {
      float v = p.speed;
      // The highest speed from which the agent can still brake in the distance left: acceleration
      // 8 with 1 unit left allows 4.
      if (p.autoBraking) v = std::min(v, std::sqrt(2.0f * p.acceleration * left));
      // With 0.1 left and dt 0.05 the limit is 2, which lands exactly on the stopping point.
      if (dt > 0.0f) v = std::min(v, left / dt);  // never step past the stopping point
      cap = v;
      // A stopped agent asks for zero velocity but keeps its cap, so it slows down at its
      // acceleration instead of halting at once.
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
  // Scales the speed and keeps the direction: 6 under a cap of 4 is multiplied by two thirds. A
  // cap of 0 halts the agent here, without waiting for the crowd to brake it.
  if (speedNow > cap) put(ag->vel, speedNow > 0.0f ? vel * (cap / speedNow) : Vec3{0.0f});
  crowd->requestMoveVelocity(s.crowdIndex, &desired.x);
}

void NavCrowd::Impl::follow(Slot& s, float dt) {
  dtCrowdAgent* ag = agent(s);
  if (s.path->kind() != nav::AgentPath::Kind::None) {
    s.path->follow(ag->npos, *query, filter, s.params.radius * 30.0f);
    // Both corridors constrain the same motion to the same surface; should they ever
    // disagree, the path's corridor wins so that steering and position stay consistent.
    const Vec3 on = s.path->position();
    const Vec3 d = on - toVec(ag->npos);
    // The limit is a squared length, so gaps up to 0.001 units are left alone.
    if (glm::dot(d, d) > 1e-6f) {
      put(ag->npos, on);
      ag->corridor.reset(s.path->firstPoly(), ag->npos);
    }
    // A pending agent walks on along its old path but reads the distance it had when asked.
    if (!s.pending)
      s.remaining =
          s.path->kind() == nav::AgentPath::Kind::Complete ? s.path->remaining() : kInfinity;
  }
  turn(s, toVec(ag->vel), dt);
}

void NavCrowd::Impl::turn(Slot& s, Vec3 vel, float dt) {
  // Hardly moving: the direction would be mostly noise, so the facing is kept.
  if (horizontalLength(vel) < 1e-3f) return;
  const float current = std::atan2(s.facing.x, s.facing.z);
  const float wanted = std::atan2(vel.x, vel.z);
  // Takes the shorter way round: from 170 to -170 degrees the plain difference is -340, and this
  // makes it 20.
  float delta = std::remainder(wanted - current, 2.0f * glm::pi<float>());
  // At 120 degrees a second and dt 0.1 the turn is held to 12 degrees, so those 20 take two steps.
  const float maxTurn = glm::radians(s.params.angularSpeed) * dt;
  delta = std::clamp(delta, -maxTurn, maxTurn);
  const float yaw = current + delta;
  s.facing = {std::sin(yaw), 0.0f, std::cos(yaw)};
}

// Puts the agent down somewhere else at rest. Neighbours, corners and nearby walls belong to the
// old place and are dropped, so they cannot steer it at the new one. The slot's own path is not
// touched here.
void NavCrowd::Impl::resetAgentAt(Slot& s, dtPolyRef ref, Vec3 at) {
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
  // Also brings back an agent that Detour had marked invalid for being off the mesh.
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  const float zero[3] = {0, 0, 0};
  // Replaces the last velocity asked for, which would otherwise set the agent moving again.
  crowd->requestMoveVelocity(s.crowdIndex, zero);
}

}  // namespace hs
