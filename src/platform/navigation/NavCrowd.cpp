/*
 * Turns calls made with an AgentId into changes on a slot, which ties together a generation, a
 * Detour crowd index, the parameters and the agent's path. Calls look the slot up first, and an id
 * that finds none gets a neutral answer. A new destination is only recorded and queued; update
 * then plans, steers, lets Detour move the agents and follows up on the result, in that order.
 * Without a Detour crowd, addAgent returns an invalid id and update does nothing.
 */
#include "platform/navigation/NavCrowd.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/navigation/internal/CrowdImpl.h"

namespace hs {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A destination this close to the one held is the same destination.
constexpr float kSameDestinationSq = 1e-8f;

Vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }
// NaN, infinity and negative numbers all give the fallback, so an infinite speed passed to
// setSpeed becomes 0 rather than unlimited.
float nonNegative(float v, float fallback) { return std::isfinite(v) && v >= 0.0f ? v : fallback; }

}  // namespace

NavCrowd::NavCrowd(const NavSurface& surface, Log& log, const NavCrowdSettings& settings)
    : impl_(std::make_unique<Impl>(surface.impl(), log, settings)) {
  if (!surface.impl()) {
    log.warning("navigation: crowd created on an empty surface; agents cannot be placed");
    return;
  }
  if (!impl_->init()) {
    log.error("navigation: could not create the crowd");
    // Dropping the crowd leaves the state that addAgent and update test for, so the object can
    // still be called after a failed start.
    impl_->crowd.reset();
  }
}

NavCrowd::~NavCrowd() = default;

std::size_t NavCrowd::size() const { return impl_->count; }
bool NavCrowd::contains(AgentId id) const { return impl_->find(id) != nullptr; }

AgentId NavCrowd::addAgent(Vec3 position, const AgentParams& requested) {
  Impl& m = *impl_;
  if (!m.crowd) return {};
  const AgentParams params = nav::sanitised(requested);
  dtPolyRef ref = 0;
  Vec3 at{0.0f};
  // Tested before any growth, so a point off the surface never costs a rebuild of the crowd.
  if (!m.project(position, ref, at)) {
    m.log.warning("navigation: agent at (" + std::to_string(position.x) + ", " +
                  std::to_string(position.y) + ", " + std::to_string(position.z) +
                  ") is not on the surface");
    return {};
  }
  // One rebuild covers both reasons. With 32 agents in a crowd of 32 the capacity becomes 64; a
  // radius of 1.5 against a limit of 1.0 keeps the capacity and raises only the limit.
  if (static_cast<int>(m.count) >= m.capacity || params.radius > m.maxRadius) {
    const int cap = static_cast<int>(m.count) >= m.capacity ? m.capacity * 2 : m.capacity;
    if (!m.makeCrowd(cap, std::max(m.maxRadius, params.radius))) {
      m.log.error("navigation: could not grow the crowd");
      return {};
    }
  }
  const dtCrowdAgentParams cp = nav::crowdParams(params);
  const int idx = m.crowd->addAgent(&at.x, &cp);
  if (idx < 0) {
    m.log.error("navigation: the crowd refused an agent");
    return {};
  }

  // A slot is taken only once Detour has accepted the agent, so the failures above leave the slot
  // list and the count unchanged.
  std::uint32_t index;
  if (!m.freeSlots.empty()) {
    index = m.freeSlots.back();
    m.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m.slots.size());
    m.slots.emplace_back();
  }
  Impl::Slot& s = m.slots[index];
  // The generation outlives the reset of a reused slot; starting it over could make an old id
  // match the new agent.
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
  // The planner is keyed by slot index, so a request left waiting would otherwise fall to the next
  // agent in this slot.
  impl_->planner->cancel(id.index);
  s->alive = false;
  s->path.reset();
  // Ids already handed out stop matching here. On overflow the counter skips 0, which is reserved
  // for the invalid id.
  if (++s->generation == 0) s->generation = 1;
  impl_->freeSlots.push_back(id.index);
  --impl_->count;
}

bool NavCrowd::setDestination(AgentId id, Vec3 point) {
  Impl& m = *impl_;
  Impl::Slot* s = m.find(id);
  if (!s) return false;
  const bool held = s->hasDestination || s->pending;
  // Compares the raw point as last asked for, so repeating the same destination every frame costs
  // no surface query.
  if (held && point == s->requested) return true;
  dtPolyRef ref = 0;
  Vec3 target{0.0f};
  if (!m.projectDestination(point, ref, target)) return false;
  s->requested = point;
  const Vec3 d = target - s->target;
  // Different points can project to one spot: within 0.0001 units on the same polygon the current
  // path is kept. A pending request does not take this exit and is queued again with the new
  // target.
  if (held && !s->pending && ref == s->targetRef && glm::dot(d, d) < kSameDestinationSq)
    return true;
  s->target = target;
  s->targetRef = ref;
  s->hasDestination = true;
  s->pending = true;
  m.planner->request(id.index);
  return true;
}

float NavCrowd::remainingDistance(AgentId id) const {
  const Impl::Slot* s = impl_->find(id);
  // An unknown id reads as infinitely far, so a test for arrival does not succeed for a removed
  // agent.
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
  // The old path led from the place the agent has just left. Without a destination the agent stays
  // pathless; with one, it is pending again.
  s->path->clear();
  if (s->hasDestination) {
    s->pending = true;
    m.replan(id.index);
  }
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
  const dtCrowdAgentParams cp = nav::crowdParams(s->params);
  // Detour holds its own copy of the agent's parameters, so a change to the slot alone would not
  // reach it.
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
  // A bad frame time counts as 0: planning and steering still run, but Detour does not move
  // anyone.
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  // Planning comes before steering so that a path found in this update can already be steered
  // along.
  m.plan();
  for (Impl::Slot& s : m.slots)
    if (s.alive) m.steer(s, dt);
  if (dt <= 0.0f) return;
  m.crowd->update(dt, nullptr);
  // Runs after Detour's step because only then do the agents have their new positions and
  // velocities.
  for (Impl::Slot& s : m.slots)
    if (s.alive) m.follow(s, dt);
}

}  // namespace hs
