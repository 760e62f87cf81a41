/*
 * Adds the reward components to the given type list. A new reward component needs a line here,
 * besides its own kTypeName and describe, before scene files can name it.
 */
#include "rewards/GiftCountdown.h"
#include "rewards/RewardComponents.h"

#include "platform/engine/ComponentType.h"
#include "rewards/DailyRewards.h"
#include "rewards/FortuneWheel.h"
#include "rewards/IAPPanel.h"
#include "rewards/PromoAdsRemove.h"
#include "rewards/RewardedVideoRandom.h"
#include "rewards/Pulse.h"
#include "rewards/RANDOMREWARD.h"
#include "rewards/ResourceTracker.h"
#include "rewards/RewardsDatabase.h"
#include "rewards/WheelManager.h"

namespace hs {

void registerRewardComponents(ComponentTypes& types) {
  types.add<IAPPanel>();
  types.add<PromoAdsRemove>();
  types.add<RewardedVideoRandom>();
  // Daily reward, prize wheel and random gift.
  types.add<DailyRewardSystem::DailyRewards>();
  // Listed as a component in its own right because DailyRewards refers to one through rewardsDB.
  types.add<RewardsDatabase>();
  types.add<WheelManager>();
  types.add<FortuneWheel>();
  types.add<ResourceTracker>();
  types.add<RANDOMREWARD>();
  types.add<GiftCountdown>();
  types.add<Pulse>();
}

}  // namespace hs
