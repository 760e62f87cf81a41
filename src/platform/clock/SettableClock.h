#pragma once
// A clock that stands still until it is set or moved on: tests and scenarios decide what time
// it is, and may set it back as a player changing the device's clock would.

#include "platform/clock/WallClock.h"

namespace hs {

class SettableClock : public WallClock {
public:
  // Noon on the first of June 2026 until set: any fixed moment makes runs repeat exactly.
  explicit SettableClock(LocalDateTime start = {2026, 6, 1, 12, 0, 0}) : now_(start) {}

  LocalDateTime now() const override { return now_; }
  void set(const LocalDateTime& time) { now_ = time; }
  void advance(int64_t seconds) { now_ = now_.plusSeconds(seconds); }

private:
  LocalDateTime now_;
};

}  // namespace hs
