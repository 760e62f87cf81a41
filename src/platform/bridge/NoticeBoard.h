#pragma once
// Short on-screen messages (toasts, "shared" notes) that the front-end draws over the game, each
// for a few seconds of real time. Kept small: a new notice pushes the oldest out.

#include <cstddef>
#include <deque>
#include <string>

namespace hs {

struct Notice {
  std::string text;
  float remaining = 0.0f;  // seconds left on screen
};

class NoticeBoard {
public:
  static constexpr std::size_t kCapacity = 4;

  void show(std::string text, float seconds);
  // Ages every notice by real seconds and drops the ones whose time is up.
  void update(float seconds);
  const std::deque<Notice>& notices() const { return notices_; }
  void clear() { notices_.clear(); }

private:
  std::deque<Notice> notices_;
};

}  // namespace hs
