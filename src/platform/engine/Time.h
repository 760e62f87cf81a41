#pragma once
// Game time as the frame loop advances it.

#include <cstdint>

namespace hs {

class Time {
public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrame = 1.0f / 3.0f;

  // Seconds of game time this frame; inside a physics step, the fixed step.
  float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double realtime() const { return realtime_; }
  uint64_t frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  // Read at the start of each frame, so a change takes effect from the next frame.
  // Below zero or NaN stops time rather than running it backwards or poisoning every clock.
  void setTimeScale(float scale) { timeScale_ = scale >= 0.0f ? scale : 0.0f; }
  bool inFixedStep() const { return inFixedStep_; }

private:
  friend class Engine;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double realtime_ = 0.0;
  uint64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
  bool inFixedStep_ = false;
};

}  // namespace hs
