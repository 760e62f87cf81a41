// Stand-in navigation for a build that has no Recast/Detour (the browser build when the
// library's source could not be had): the surface is the whole plane, paths are straight lines
// and agents walk straight to their destinations without avoiding each other. It keeps every
// caller working; the real walk needs the library.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavSurface.h"

namespace hs {

// The whole surface is one height; having an Impl at all is what marks it as built.
struct NavSurface::Impl {
  float floorY = 0.0f;
};

NavSurface::NavSurface() = default;
NavSurface::~NavSurface() = default;
NavSurface::NavSurface(NavSurface&&) noexcept = default;
NavSurface& NavSurface::operator=(NavSurface&&) noexcept = default;

NavSurface NavSurface::build(const NavGeometry& geometry, const NavBuildSettings& settings, Log&, const NavCacheOptions&) {
  NavSurface s;
  s.settings_ = settings;
  // Without vertices there is no Impl, so empty() is true and findNearest and findPath return
  // nothing.
  if (geometry.vertices.empty()) return s;
  s.impl_ = std::make_shared<Impl>();
  // The plane lies at the lowest vertex, so roofs do not raise it: a floor at 0 with a box from 0
  // to 3 gives 0, but a box reaching down to -1 gives -1.
  float lowest = std::numeric_limits<float>::max();
  for (const Vec3& v : geometry.vertices) lowest = std::min(lowest, v.y);
  s.impl_->floorY = lowest;
  s.origin_ = Origin::Built;
  return s;
}

bool NavSurface::empty() const { return !impl_; }
NavSurface::Origin NavSurface::origin() const { return origin_; }
double NavSurface::buildMilliseconds() const { return buildMs_; }
const NavBuildSettings& NavSurface::settings() const { return settings_; }

// The half extents are ignored: a point 100 units above the plane still lands on it.
std::optional<Vec3> NavSurface::findNearest(Vec3 point, Vec3) const {
  if (!impl_) return std::nullopt;
  return Vec3(point.x, impl_->floorY, point.z);
}

std::vector<Vec3> NavSurface::findPath(Vec3 from, Vec3 to) const {
  if (!impl_) return {};
  // Two points even when both ends are the same.
  return {Vec3(from.x, impl_->floorY, from.z), Vec3(to.x, impl_->floorY, to.z)};
}

NavRayHit NavSurface::raycast(Vec3, Vec3 to) const {
  NavRayHit hit;
  // The end is returned with its own height, not moved to the plane.
  hit.point = to;
  return hit;
}

struct NavCrowd::Impl {
  struct Agent {
    std::uint32_t generation = 0;
    bool alive = false;
    AgentParams params;
    Vec3 position{0.0f}, velocity{0.0f}, facing{0.0f, 0.0f, 1.0f}, destination{0.0f};
    bool hasDestination = false, stopped = false;
  };
  // An agent's id holds its index here, so entries are reused but not erased; erasing one would
  // shift the others.
  std::vector<Agent> agents;
  // Counts up over the whole crowd, so a reused entry gets a new number. If agent {0, 1} is
  // removed and the next one becomes {0, 2}, the old id no longer matches.
  std::uint32_t generations = 0;
  float floorY = 0.0f;
  bool surface = false;

  // The pointer holds only until the next addAgent, which may grow the vector and move the agents.
  Agent* find(AgentId id) {
    if (!id.valid() || id.index >= agents.size()) return nullptr;
    Agent& a = agents[id.index];
    return a.alive && a.generation == id.generation ? &a : nullptr;
  }
  const Agent* find(AgentId id) const { return const_cast<Impl*>(this)->find(id); }
};

NavCrowd::NavCrowd(const NavSurface& surface, Log&, const NavCrowdSettings&) : impl_(std::make_unique<Impl>()) {
  impl_->surface = !surface.empty();
  // The height is copied, so the surface is not needed after construction. On an empty surface it
  // stays 0.
  if (auto p = surface.findNearest(Vec3(0.0f))) impl_->floorY = p->y;
}
NavCrowd::~NavCrowd() = default;

AgentId NavCrowd::addAgent(Vec3 position, const AgentParams& params) {
  if (!impl_->surface) return {};
  // Takes the lowest free entry, growing the list only when all are in use.
  std::uint32_t index = 0;
  while (index < impl_->agents.size() && impl_->agents[index].alive) ++index;
  if (index == impl_->agents.size()) impl_->agents.emplace_back();
  Impl::Agent& a = impl_->agents[index];
  // Wipes what the previous agent left, such as its destination and stopped flag, so it has to
  // come before the new values are set.
  a = Impl::Agent{};
  a.generation = ++impl_->generations;
  a.alive = true;
  a.params = params;
  a.position = Vec3(position.x, impl_->floorY, position.z);
  return AgentId{index, a.generation};
}

void NavCrowd::removeAgent(AgentId id) {
  if (Impl::Agent* a = impl_->find(id)) a->alive = false;
}
bool NavCrowd::contains(AgentId id) const { return impl_->find(id) != nullptr; }
std::size_t NavCrowd::size() const {
  return static_cast<std::size_t>(std::count_if(impl_->agents.begin(), impl_->agents.end(), [](const Impl::Agent& a) { return a.alive; }));
}

bool NavCrowd::setDestination(AgentId id, Vec3 point) {
  Impl::Agent* a = impl_->find(id);
  if (!a) return false;
  // Put on the plane like every position, which keeps distances and movement horizontal. The
  // stopped flag is not touched: a stopped agent takes the destination but stays put until
  // released.
  a->destination = Vec3(point.x, impl_->floorY, point.z);
  a->hasDestination = true;
  return true;
}

float NavCrowd::remainingDistance(AgentId id) const {
  const Impl::Agent* a = impl_->find(id);
  // An unknown agent or one without a destination also reads 0, so hasPath is needed to tell these
  // from an arrival.
  if (!a || !a->hasDestination) return 0.0f;
  // The stopping distance is not taken off: an agent that stops 1 unit short keeps reading about
  // 1.
  return glm::length(a->destination - a->position);
}
bool NavCrowd::pathPending(AgentId) const { return false; }
bool NavCrowd::hasPath(AgentId id) const {
  const Impl::Agent* a = impl_->find(id);
  // Arriving does not clear the destination, so this stays true afterwards.
  return a && a->hasDestination;
}
Vec3 NavCrowd::position(AgentId id) const {
  const Impl::Agent* a = impl_->find(id);
  return a ? a->position : Vec3(0.0f);
}
Vec3 NavCrowd::velocity(AgentId id) const {
  const Impl::Agent* a = impl_->find(id);
  return a ? a->velocity : Vec3(0.0f);
}
Vec3 NavCrowd::facing(AgentId id) const {
  const Impl::Agent* a = impl_->find(id);
  return a ? a->facing : Vec3(0.0f, 0.0f, 1.0f);
}
// The destination is kept, so the next update walks on from the new place.
bool NavCrowd::warp(AgentId id, Vec3 point) {
  Impl::Agent* a = impl_->find(id);
  if (!a) return false;
  a->position = Vec3(point.x, impl_->floorY, point.z);
  a->velocity = Vec3(0.0f);
  return true;
}

// Makes a setter and a getter for one field of the agent's params. Setting on an unknown id does
// nothing; getting from one returns zero or false.
#define HS_NAV_PARAM(setter, getter, field, type)                      \
  void NavCrowd::setter(AgentId id, type v) {                          \
    if (Impl::Agent* a = impl_->find(id)) a->params.field = v;         \
  }                                                                    \
  type NavCrowd::getter(AgentId id) const {                            \
    const Impl::Agent* a = impl_->find(id);                            \
    return a ? a->params.field : type{};                               \
  }
HS_NAV_PARAM(setSpeed, speed, speed, float)
HS_NAV_PARAM(setAcceleration, acceleration, acceleration, float)
HS_NAV_PARAM(setAngularSpeed, angularSpeed, angularSpeed, float)
HS_NAV_PARAM(setStoppingDistance, stoppingDistance, stoppingDistance, float)
HS_NAV_PARAM(setAutoBraking, autoBraking, autoBraking, bool)
#undef HS_NAV_PARAM

void NavCrowd::setStopped(AgentId id, bool stopped) {
  if (Impl::Agent* a = impl_->find(id)) a->stopped = stopped;
}
bool NavCrowd::stopped(AgentId id) const {
  const Impl::Agent* a = impl_->find(id);
  return a && a->stopped;
}

void NavCrowd::update(float dt) {
  for (Impl::Agent& a : impl_->agents) {
    if (!a.alive) continue;
    Vec3 to = a.destination - a.position;
    float left = glm::length(to) - a.params.stoppingDistance;
    // This must come before the division below: with a stopping distance of zero or more, anything
    // left over 0.001 means the length is not zero.
    if (!a.hasDestination || a.stopped || left <= 1e-3f) {
      a.velocity = Vec3(0.0f);
      continue;
    }
    Vec3 dir = to / glm::length(to);
    // With 4 units left, speed 3 and dt 0.5 the step is 1.5; with 1 left it is 1, so the agent
    // does not overshoot.
    float step = std::min(left, a.params.speed * dt);
    // Derived from the step really taken, so the last, shorter step shows a lower speed. The floor
    // on dt gives zero velocity, not a division by zero, when dt is 0.
    a.velocity = dir * (step / std::max(dt, 1e-6f));
    a.position += dir * step;
    // Turns at once, whatever the angular speed; a standing agent keeps its last facing.
    a.facing = dir;
  }
}

}  // namespace hs
