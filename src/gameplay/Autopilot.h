#pragma once
// The bull's autopilot, a source of the engine's stick axis: it picks the nearest walking
// civilian, finds a way to it round the town's static obstacles, and steers the bull into it head
// first by driving the stick every frame. It stays silent until the stick's source is the
// autopilot (the demo, the headless runs and the scenarios make it so; the choice is the
// engine's, so it holds across the scene reloads of restart and next) and while no mission is
// being played.

#include <vector>

#include "gameplay/AutopilotGrid.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Schema.h"

namespace hs {

class Autopilot : public Component {
public:
  static constexpr std::string_view kTypeName = "Autopilot";
  float cellSize = 2.0f;
  // Half the bull's width and a little: how far the bull's centre keeps from walls.
  float clearance = 1.8f;
  float replanInterval = 0.4f;
  float retargetInterval = 0.25f;

  static void describe(Schema<Autopilot>& s);
  // Whether the autopilot has the stick in this engine.
  static bool engaged(const Engine& engine);

  void start() override;
  void update() override;

  // The stick input that turns towards a point `errorDegrees` off the bull's heading (positive:
  // to the right) and `distance` away.
  static Vec3 steer(float errorDegrees, float distance);
  const AutopilotGrid& grid() const { return grid_; }
  GameObject* currentTarget() const { return target_.get(); }

private:
  void buildGrid();
  void chooseTarget(Vec3 from);
  Vec3 aimPoint(Vec3 from, const GameObject& target);
  bool stuck(Vec3 position, float forward, float dt);
  void drive(Vec3 input);

  AutopilotGrid grid_;
  Ref<GameObject> target_;
  std::vector<Vec2> path_;
  float sinceRetarget_ = 1e9f;
  float sincePlan_ = 1e9f;
  Vec3 checkpoint_{0.0f};
  float sinceCheckpoint_ = 0.0f;
  float reversing_ = 0.0f;
};

}  // namespace hs
