#pragma once
// The ordered list of daily rewards, as the scene's content gives it.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "rewards/Reward.h"

namespace hs {

class RewardsDatabase : public Component {
public:
  static constexpr std::string_view kTypeName = "RewardsDatabase";
  std::vector<DailyRewardSystem::Reward> rewards;

  static void describe(Schema<RewardsDatabase>& s) { s.field("rewards", &RewardsDatabase::rewards); }

  int32_t rewardsCount() const { return static_cast<int32_t>(rewards.size()); }
  // The index must lie in 0 .. rewardsCount() - 1.
  DailyRewardSystem::Reward GetReward(int32_t index) const { return rewards.at(static_cast<std::size_t>(index)); }
};

}  // namespace hs
