#pragma once
// The machine's local time, as the player's own clock shows it.

#include "platform/clock/WallClock.h"

namespace hs {

class SystemClock : public WallClock {
public:
  LocalDateTime now() const override;
};

}  // namespace hs
