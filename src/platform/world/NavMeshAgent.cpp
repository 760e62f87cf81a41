/*
 * Connects an agent component to the scene's navigation: enabling adds it, disabling removes it,
 * and in between its path queries and commands are passed to the crowd. Those calls go through
 * placed(), which finds the world, places the agent if needed and converts to false when that
 * fails, so each caller has its own answer for an agent without a place. The speed, the stop flag
 * and the last accepted destination are also kept in the component.
 */
#include "platform/world/NavMeshAgent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/world/WorldSystem.h"
#include "platform/world/internal/NavWorld.h"

namespace hs {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

worldsys::NavWorld* navOf(const NavMeshAgent& agent) {
  // Null when the engine's physics is missing or is not a WorldSystem; callers then leave
  // navigation alone.
  WorldSystem* w = WorldSystem::of(agent.engine());
  return w ? &w->navigation() : nullptr;
}

// The crowd and this agent's id in it, placing the agent first if it is not yet.
struct Placed {
  NavCrowd* crowd = nullptr;
  AgentId id;
  explicit operator bool() const { return crowd && id.valid(); }
};

Placed placed(const NavMeshAgent& agent) {
  Placed p;
  if (worldsys::NavWorld* nav = navOf(agent)) {
    // Placing comes first, so the crowd fetched next is the one that stands after it.
    p.id = nav->place(agent);
    p.crowd = nav->crowd();
  }
  return p;
}

}  // namespace

void NavMeshAgent::describe(Schema<NavMeshAgent>& s) {
  // A walker's values: a body of no size, no height or no pull, or one faster than anything in
  // the town, would stand still or leave the surface.
  s.field("speed", &NavMeshAgent::speed).range(0, 100);
  s.field("angularSpeed", &NavMeshAgent::angularSpeed);
  s.field("acceleration", &NavMeshAgent::acceleration).range(0, 1000);
  s.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  s.field("autoBraking", &NavMeshAgent::autoBraking);
  s.field("radius", &NavMeshAgent::radius).range(0.05, 10);
  s.field("height", &NavMeshAgent::height).range(0.1, 20);
  s.field("avoidance", &NavMeshAgent::avoidance);
  s.field("baseOffset", &NavMeshAgent::baseOffset);
}

bool NavMeshAgent::setDestination(const Vec3& target) {
  // Set before anything can fail: from here on remainingDistance() gives infinity, not 0, while
  // the agent has no place, so a failed request does not read as an arrival.
  askedForPath_ = true;
  const Placed p = placed(*this);
  if (!p) {
    engine().log().error("NavMeshAgent on '" + logValue(gameObject().name()) +
                         "': a destination needs an active agent placed on the walkable surface");
    return false;
  }
  // A point off the surface leaves the agent on its old errand.
  if (!p.crowd->setDestination(p.id, target)) return false;
  // Recorded only once the crowd has taken the point, so after a refusal destination() still gives
  // the earlier one.
  destination_ = target;
  return true;
}

float NavMeshAgent::remainingDistance() const {
  const Placed p = placed(*this);
  if (!p) return askedForPath_ ? kInfinity : 0.0f;
  return p.crowd->remainingDistance(p.id);
}

bool NavMeshAgent::pathPending() const {
  const Placed p = placed(*this);
  return p && p.crowd->pathPending(p.id);
}

bool NavMeshAgent::hasPath() const {
  const Placed p = placed(*this);
  return p && p.crowd->hasPath(p.id);
}

bool NavMeshAgent::isStopped() const { return stopped_; }

void NavMeshAgent::setStopped(bool stopped) {
  // The flag is kept even when the agent has no place, and isStopped() answers from it without
  // asking the crowd.
  stopped_ = stopped;
  if (const Placed p = placed(*this)) p.crowd->setStopped(p.id, stopped);
}

Vec3 NavMeshAgent::velocity() const {
  const Placed p = placed(*this);
  return p ? p.crowd->velocity(p.id) : Vec3(0.0f);
}

bool NavMeshAgent::warp(const Vec3& position) {
  worldsys::NavWorld* nav = navOf(*this);
  // Goes straight to the navigation world without running placed() first; the answer is false when
  // there is no world.
  return nav && nav->warp(*this, position);
}

void NavMeshAgent::setSpeed(float s) {
  speed = s;
  if (const Placed p = placed(*this)) p.crowd->setSpeed(p.id, s);
}

void NavMeshAgent::onEnable() {
  if (worldsys::NavWorld* nav = navOf(*this)) nav->addAgent(*this);
}

void NavMeshAgent::onDisable() {
  if (worldsys::NavWorld* nav = navOf(*this)) nav->removeAgent(*this);
  // Cleared even when no world is left to remove the agent from, so no old handle stays behind.
  agent_ = 0;
}

void NavMeshAgent::onDestroy() { onDisable(); }

void NavMeshAgent::update() {
  if (worldsys::NavWorld* nav = navOf(*this)) nav->frame();
}

}  // namespace hs
