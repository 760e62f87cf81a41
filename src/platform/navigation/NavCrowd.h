#pragma once
// Agents walking on a NavSurface, moved together once per frame. The crowd keeps local
// avoidance between agents; each agent follows its own path to the destination it was given.
//
// Path state, as gameplay reads it:
// - A new destination makes the path pending until an update() has planned it: usually the
//   next one, but each update spends only a fixed number of search iterations on the queue of
//   waiting agents (first come, first served), so after a burst some wait a few updates more.
//   While pending, remainingDistance() keeps its old value (0 for an agent that never moved)
//   and the agent walks on along the path it had.
// - remainingDistance() is measured along the path; it is infinity while no path to the
//   destination is known (unreachable, or the agent is off the surface).
// - With automatic braking the agent slows so that it comes to rest stoppingDistance short of
//   the destination; without it, it arrives at full speed and stops there.

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavSurface.h"

namespace hs {

class Log;

struct NavCrowdSettings {
  int initialCapacity = 32;      // grows by doubling; there is no upper limit
  float maxAgentRadius = 1.0f;   // larger agents rebuild the crowd with room for them
  Vec3 placementExtents{2.0f, 4.0f, 2.0f};  // how far off the surface a point may be
  // Path search iterations (polygons expanded, plus each path's length) one update spends on
  // waiting destinations.
  int planIterations = 4096;
};

class NavCrowd {
public:
  NavCrowd(const NavSurface& surface, Log& log, const NavCrowdSettings& settings = {});
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // An invalid id (and one log line) when the point is not on the surface.
  AgentId addAgent(Vec3 position, const AgentParams& params = {});
  void removeAgent(AgentId id);
  bool contains(AgentId id) const;
  std::size_t size() const;

  // False when the point is not near the surface; the agent then keeps what it was doing.
  // Asking again for the destination already held changes nothing.
  bool setDestination(AgentId id, Vec3 point);
  float remainingDistance(AgentId id) const;
  bool pathPending(AgentId id) const;
  bool hasPath(AgentId id) const;

  Vec3 position(AgentId id) const;
  Vec3 velocity(AgentId id) const;
  Vec3 facing(AgentId id) const;  // unit, horizontal; turns towards the motion
  // Moves the agent at once; a destination it had is planned again from there.
  bool warp(AgentId id, Vec3 point);

  void setSpeed(AgentId id, float speed);
  float speed(AgentId id) const;
  void setAcceleration(AgentId id, float acceleration);
  float acceleration(AgentId id) const;
  void setAngularSpeed(AgentId id, float degreesPerSecond);
  float angularSpeed(AgentId id) const;
  void setStoppingDistance(AgentId id, float distance);
  float stoppingDistance(AgentId id) const;
  void setAutoBraking(AgentId id, bool on);
  bool autoBraking(AgentId id) const;
  // A stopped agent brakes to a halt and keeps its path; unstopping carries on along it.
  void setStopped(AgentId id, bool stopped);
  bool stopped(AgentId id) const;

  void update(float dt);

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace hs
