#include "rewards/RewardComponents.h"

#include "platform/engine/ComponentType.h"
#include "rewards/IAPPanel.h"
#include "rewards/PromoAdsRemove.h"

namespace hs {

void registerRewardComponents(ComponentTypes& types) {
  types.add<IAPPanel>();
  types.add<PromoAdsRemove>();
}

}  // namespace hs
