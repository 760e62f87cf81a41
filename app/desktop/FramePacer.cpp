#include "desktop/FramePacer.h"

namespace hs {

namespace {

constexpr int kUnknownRefreshHz = 60;

// A swap that really waits for the display paces the frames by itself; a deadline slightly
// shorter than its period never makes it miss one, and still holds back a driver that says it
// waits but does not.
constexpr double kVsyncSlack = 0.9;
// Frames in a row that came sooner than a waiting swap allows: that many, and the driver's vsync
// is taken for what it is (none), and frames are held to the full period from then on.
constexpr int kVsyncDoubts = 30;

}  // namespace

FramePacer::FramePacer(const PacingConfig& config) : config_(config) {
  if (config_.refreshHz <= 0) config_.refreshHz = kUnknownRefreshHz;
}

double FramePacer::targetFps() const {
  if (config_.fps > 0) return config_.fps;
  if (config_.fps == 0) return 0.0;
  return config_.refreshHz;
}

FramePacer::Clock::duration FramePacer::period(bool drawn) const {
  double seconds = 0.0;
  if (!drawn) {
    seconds = 1.0 / config_.refreshHz;
  } else if (config_.fps > 0) {
    seconds = 1.0 / config_.fps;
  } else if (config_.fps < 0) {
    seconds = (config_.vsync ? kVsyncSlack : 1.0) / config_.refreshHz;
  }
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

FramePacer::Clock::time_point FramePacer::next(Clock::time_point now, bool drawn) {
  const Clock::duration step = period(drawn);
  if (step == Clock::duration::zero() || !started_) {
    // Unpaced, or the first frame: the grid starts from here.
    started_ = step != Clock::duration::zero();
    due_ = now;
    return now;
  }
  due_ += step;
  if (due_ < now) {
    due_ = now;  // late: go on at once, and due from here on
    early_ = 0;
  } else if (drawn && config_.vsync && config_.fps < 0 && ++early_ >= kVsyncDoubts) {
    config_.vsync = false;
  }
  return due_;
}

}  // namespace hs
