#pragma once
// An agent that walks the scene's walkable surface towards a destination and moves its object.
// Remaining distance is measured along the path; it reads as infinity while no path is known,
// and for about a frame after a new destination the path is pending and the old value stays
// (0 for a fresh agent).

#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class NavMeshAgent : public Component {
public:
  static constexpr std::string_view kTypeName = "NavMeshAgent";
  float speed = 3.5f;
  float angularSpeed = 120.0f;
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  float radius = 0.4f;
  float height = 1.8f;
  bool avoidance = true;
  // How far above the walkable surface the object's origin sits (a capsule centred on its
  // origin stands at half its height).
  float baseOffset = 0.0f;

  static void describe(Schema<NavMeshAgent>& s);

  bool setDestination(const Vec3& target);
  Vec3 destination() const { return destination_; }
  float remainingDistance() const;
  bool pathPending() const;
  bool hasPath() const;
  bool isStopped() const;
  void setStopped(bool stopped);
  Vec3 velocity() const;
  bool warp(const Vec3& position);
  void setSpeed(float s);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  // The first agent to run its frame step moves the whole crowd once for the frame and puts
  // every agent's object where its agent is, so everything is in place before the late step.
  void update() override;

  uint64_t agentHandle() const { return agent_; }
  void setAgentHandle(uint64_t handle) { agent_ = handle; }

private:
  uint64_t agent_ = 0;
  Vec3 destination_{0.0f};
  bool stopped_ = false;
  bool askedForPath_ = false;
};

}  // namespace hs
