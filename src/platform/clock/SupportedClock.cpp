/*
 * Clamps each reading of the wrapped clock by comparing whole seconds, while outside_ remembers
 * between calls whether the last reading was out of range.
 */
#include "platform/clock/SupportedClock.h"

#include "platform/log/Log.h"

namespace hs {

LocalDateTime SupportedClock::now() const {
  const LocalDateTime t = clock_.now();
  const int64_t s = t.secondsSinceEpoch();
  const bool early = s < kEarliest.secondsSinceEpoch();
  const bool late = s > kLatest.secondsSinceEpoch();
  if (!early && !late) {
    // Lets the next departure from the range log again.
    outside_ = false;
    return t;
  }
  const LocalDateTime held = early ? kEarliest : kLatest;
  if (!outside_) {
    outside_ = true;
    log_.warning("Clock: " + t.iso() + " is outside the years 1 to 9999; dates are kept as " + held.iso());
  }
  return held;
}

}  // namespace hs
