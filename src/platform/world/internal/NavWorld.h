#pragma once
// The walkable surface of the current scene and the crowd of agents on it.
//
// The surface is built when an agent first needs it (by then the scene's colliders have all
// woken): walkable static colliders give floors (their top faces), other static solids give
// obstacles. A scene load makes the next need build afresh; agents of surviving objects are
// placed again on the new surface. The crowd moves once per frame, driven from the first agent
// whose frame step runs (see NavMeshAgent::update).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/navigation/NavAgent.h"

namespace hs {

class Engine;
class Log;
class NavCrowd;
class NavMeshAgent;
class NavSurface;

namespace worldsys {

class BodyBook;

class NavWorld {
public:
  NavWorld(BodyBook& bodies, Log& log, std::filesystem::path cacheFolder);
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  void setEngine(Engine* engine) { engine_ = engine; }

  void addAgent(const NavMeshAgent& agent);
  void removeAgent(const NavMeshAgent& agent);
  // The agent's id in the crowd, placing it first if it is not there yet; invalid when it is
  // not live or not near the surface.
  AgentId place(const NavMeshAgent& agent);
  // Moves the agent and its object at once.
  bool warp(const NavMeshAgent& agent, Vec3 position);

  // The crowd of the current scene (built on first need); null while there is no surface.
  NavCrowd* crowd();
  const NavSurface* surface();

  // Once per frame: changed fields and hand moves in, one crowd update, objects out.
  void frame();

private:
  struct Rec {
    std::uint64_t key = 0;
    AgentId id;
    AgentParams applied;
    Vec3 lastPosition{0.0f};  // of the object, as last written or seen
    bool failed = false;      // placing failed there; tried again once the object moves
  };
  void rebuild();
  void syncFields(Rec& rec, const NavMeshAgent& agent);
  Rec* find(const NavMeshAgent& agent);
  AgentId place(Rec& rec, const NavMeshAgent& agent);
  static void carry(const NavMeshAgent& agent);

  BodyBook& bodies_;
  Log& log_;
  std::filesystem::path cacheFolder_;
  Engine* engine_ = nullptr;
  std::unique_ptr<NavSurface> surface_;
  std::unique_ptr<NavCrowd> crowd_;
  bool built_ = false;
  std::size_t builtForLoads_ = 0;
  std::size_t builtWithColliders_ = 0;
  std::uint64_t lastFrame_ = 0;
  std::vector<Rec> recs_;
  std::unordered_map<std::uint64_t, std::size_t> index_;
};

}  // namespace worldsys
}  // namespace hs
