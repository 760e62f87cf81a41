#pragma once
// The state behind NavCrowd: one slot per agent (its settings, its path and what gameplay asked
// of it) next to the dtCrowd that does avoidance and moves the agents over the mesh. Each
// update the slots decide the velocity every agent should have; the crowd only bends it around
// neighbours and walls.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/internal/AgentPath.h"
#include "platform/navigation/internal/PathPlanner.h"
#include "platform/navigation/internal/SurfaceImpl.h"

namespace hs {

namespace nav {
struct CrowdFree {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
AgentParams sanitised(AgentParams p);
dtCrowdAgentParams crowdParams(const AgentParams& p);
}  // namespace nav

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
  std::unique_ptr<dtCrowd, nav::CrowdFree> crowd;
  std::unique_ptr<dtNavMeshQuery, nav::QueryFree> query;
  dtQueryFilter filter;
  std::unique_ptr<nav::PathPlanner> planner;
  int capacity = 0;
  float maxRadius = 0.0f;
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::size_t count = 0;

  // Destinations asked for, projected onto the surface. The surface never changes under a
  // crowd, and civilians pick their goals among a few fixed waypoints, so almost every new
  // destination is a point projected before.
  struct Projection {
    bool onSurface = false;
    dtPolyRef ref = 0;
    Vec3 at{0.0f};
  };
  struct PointHash {
    std::size_t operator()(const Vec3& p) const;
  };
  std::unordered_map<Vec3, Projection, PointHash> projected;

  Impl(std::shared_ptr<NavSurface::Impl> s, Log& l, const NavCrowdSettings& cfg)
      : surface(std::move(s)), log(l), settings(cfg) {}

  Slot* find(AgentId id);
  const Slot* find(AgentId id) const { return const_cast<Impl*>(this)->find(id); }
  dtCrowdAgent* agent(const Slot& s) const { return crowd->getEditableAgent(s.crowdIndex); }

  bool init();
  // A fresh dtCrowd of the given size, with every living agent carried over.
  bool makeCrowd(int newCapacity, float newMaxRadius);
  bool project(Vec3 point, dtPolyRef& ref, Vec3& onSurface) const;
  // The same, remembered by the exact point.
  bool projectDestination(Vec3 point, dtPolyRef& ref, Vec3& onSurface);

  // The planner's two ends: where the slot's search goes, and what its result does.
  bool beginPlan(std::uint32_t slot, nav::PathPlanner::Search& search);
  void finishPlan(std::uint32_t slot, const nav::PathPlanner::Search& search,
                  const dtPolyRef* polys, int count);
  // A new search for the slot from where its agent stands now.
  void replan(std::uint32_t slot);
  void plan();
  void steer(Slot& s, float dt);
  void follow(Slot& s, float dt);
  void turn(Slot& s, Vec3 vel, float dt);
  void resetAgentAt(Slot& s, dtPolyRef ref, Vec3 at);
};

}  // namespace hs
