#pragma once
// Handles and settings of the agents a NavCrowd moves.

#include <compare>
#include <cstdint>

namespace hs {

// A slot index with the generation it was handed out in. Once the agent is removed, its id is
// stale for good, even after the slot is reused: every call with it does nothing.
struct AgentId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names an agent

  bool valid() const { return generation != 0; }
  friend auto operator<=>(const AgentId&, const AgentId&) = default;
};

struct AgentParams {
  float radius = 0.4f;
  float height = 1.8f;
  float speed = 3.5f;          // most it moves per second along its path
  float acceleration = 8.0f;   // units per second squared, speeding up and braking alike
  float angularSpeed = 120.0f; // degrees per second its facing turns towards its motion
  float stoppingDistance = 0.0f;
  bool autoBraking = true;     // slow down so as to stop at the destination
  bool avoidance = true;       // steer around the other agents (off: walk through them)
};

}  // namespace hs
