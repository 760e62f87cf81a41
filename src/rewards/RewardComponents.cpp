#include "rewards/RewardComponents.h"

#include "platform/engine/ComponentType.h"
#include "rewards/IAPPanel.h"
#include "rewards/PromoAdsRemove.h"
#include "rewards/RewardedVideoRandom.h"

namespace hs {

void registerRewardComponents(ComponentTypes& types) {
  types.add<IAPPanel>();
  types.add<PromoAdsRemove>();
  types.add<RewardedVideoRandom>();
}

}  // namespace hs
