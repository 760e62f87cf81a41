#pragma once
// Where the game reads the local date and time: the system's clock in play, a settable one in
// tests and scenarios, so that a 23-hour wait takes no time at all.

#include "platform/clock/LocalDateTime.h"

namespace hs {

class WallClock {
public:
  virtual ~WallClock() = default;
  virtual LocalDateTime now() const = 0;
};

}  // namespace hs
