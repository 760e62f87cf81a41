#pragma once
// One daily reward: an amount of one of the three currencies.

#include <cstdint>
#include <string>

#include "platform/engine/Schema.h"

namespace hs::DailyRewardSystem {

enum RewardType : int32_t { Metals = 0, Coins = 1, Gems = 2 };

// The enumeration's name; a value outside it reads as its number.
inline std::string rewardTypeName(RewardType type) {
  switch (type) {
    case Metals: return "Metals";
    case Coins: return "Coins";
    case Gems: return "Gems";
  }
  return std::to_string(static_cast<int32_t>(type));
}

struct Reward {
  RewardType Type = Metals;
  int32_t Amount = 0;

  static void describe(Schema<Reward>& s) {
    s.field("Type", &Reward::Type);
    s.field("Amount", &Reward::Amount);
  }
};

}  // namespace hs::DailyRewardSystem
