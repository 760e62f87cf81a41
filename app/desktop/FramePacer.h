#pragma once
// How long the window's loop waits after a frame. With vsync the buffer swap already waits for
// the display, so the pacer stays out of its way; without it (a driver that cannot, or --fps),
// it sleeps until the next frame is due, so that the game draws at the display's rate instead
// of as fast as the machine can and leaves the cores alone. A hidden or minimised window draws
// nothing and is still paced, or its loop would spin at full speed with no swap to wait on.
//
// Frames are due on a steady grid (one period after the previous one was due), so the rate is
// right on average even though each sleep wakes a little late; a frame that ran long moves the
// grid on instead of being followed by a burst that makes up for it.

#include <chrono>

namespace hs {

struct PacingConfig {
  // -1: the display's refresh rate; 0: unlimited (for measurements); N: at most N per second.
  int fps = -1;
  int refreshHz = 0;   // the display's, 0 when unknown (taken as 60)
  bool vsync = false;  // the swap waits for the display
};

class FramePacer {
public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(const PacingConfig& config);

  // Frames per second the loop aims at when drawing, 0 for as many as it can.
  double targetFps() const;
  // Whether the pacer still leaves the pacing to the swap: a driver whose swap turns out not to
  // wait (frame after frame done too soon) loses that.
  bool trustsVsync() const { return config_.vsync; }
  // After a frame (drawn or skipped because the window is not shown) ended at `now`: when the
  // loop should carry on. Never earlier than now.
  Clock::time_point next(Clock::time_point now, bool drawn);

private:
  Clock::duration period(bool drawn) const;

  PacingConfig config_;
  Clock::time_point due_{};
  bool started_ = false;
  int early_ = 0;  // drawn frames in a row that were done before a vsync could have come
};

}  // namespace hs
