#pragma once
// Bounds the frames the GPU has in flight. A driver may queue frames without limit while the
// CPU runs ahead (Mesa's software rasteriser does at an unlimited frame rate: its threads fall
// behind and every queued frame keeps its buffers), so each presented frame gets a fence, and
// presenting a frame waits until the frame two before it is done: memory stays flat at any frame
// rate, and the CPU is never more than two frames ahead.

#include <deque>

namespace hs {

class FrameFences {
public:
  static constexpr int kInFlight = 2;

  FrameFences() = default;
  ~FrameFences();
  FrameFences(const FrameFences&) = delete;
  FrameFences& operator=(const FrameFences&) = delete;

  // After a frame's last command (its swap): fences it, then waits for the frame kInFlight back.
  void framePresented();
  // Frames presented whose drawing the GPU has not finished, as the GL reports it now.
  int unfinished() const;

private:
  std::deque<void*> fences_;  // GLsync, oldest first
};

}  // namespace hs
