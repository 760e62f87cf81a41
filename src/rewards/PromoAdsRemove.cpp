/*
 * Counts the openings of its panel and shows the promotion on some of them. Whether an offer
 * applies is checked first, so openings where none does leave the count untouched.
 */
#include "rewards/PromoAdsRemove.h"

#include "menus/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

void PromoAdsRemove::describe(Schema<PromoAdsRemove>& s) {
  s.field("promotionalImage", &PromoAdsRemove::promotionalImage);
  s.field("isRemoveAds", &PromoAdsRemove::isRemoveAds);
  s.field("isUnlockLevels", &PromoAdsRemove::isUnlockLevels);
  s.field("isUnlockBulls", &PromoAdsRemove::isUnlockBulls);
  s.op("ClosePromo", &PromoAdsRemove::ClosePromo);
}

void PromoAdsRemove::onEnable() {
  bool adsStillOn = engine().prefs().getInt(keys::RemoveAds, 0) == 0;
  if (!((isRemoveAds && adsStillOn) || isUnlockLevels || isUnlockBulls)) return;
  if (tempCountForPromotion != 0) {
    --tempCountForPromotion;
    return;
  }
  // Set to 3 and taken down to 2 below, so successive openings find 0, 2, 1, 0: shown, skipped,
  // skipped, shown.
  tempCountForPromotion = showCount;
  if (promotionalImage) promotionalImage->setActive(true);
  --tempCountForPromotion;
}

void PromoAdsRemove::ClosePromo() {
  if (promotionalImage) promotionalImage->setActive(false);
}

}  // namespace hs
