#pragma once
// The wall clock as the game reads it: within the years 1 to 9999, which every culture's date
// text writes and reads back unchanged (before year 1 a short date drops the era and reads back
// as AD; far past 9999 a text no longer reads). A clock outside is held at the nearest end, with
// one log line each time it leaves the range, so a stored date stays readable and is never
// rewritten check after check.

#include "platform/clock/WallClock.h"

namespace hs {

class Log;

class SupportedClock : public WallClock {
public:
  static constexpr LocalDateTime kEarliest{1, 1, 1, 0, 0, 0};
  static constexpr LocalDateTime kLatest{9999, 12, 31, 23, 59, 59};

  SupportedClock(const WallClock& clock, Log& log) : clock_(clock), log_(log) {}

  LocalDateTime now() const override;

private:
  const WallClock& clock_;
  Log& log_;
  mutable bool outside_ = false;
};

}  // namespace hs
