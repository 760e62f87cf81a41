#pragma once
// A promotion picture (remove adverts, unlock levels, unlock bulls) that shows on the first and
// then on every third opening of its panel. The count lives only as long as the scene.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class PromoAdsRemove : public Component {
public:
  static constexpr std::string_view kTypeName = "PromoAdsRemove";

  Ref<GameObject> promotionalImage;
  bool isRemoveAds = false;
  bool isUnlockLevels = false;
  bool isUnlockBulls = false;

  static void describe(Schema<PromoAdsRemove>& s);

  void onEnable() override;
  void ClosePromo();

private:
  int32_t tempCountForPromotion = 0;  // openings left before the picture shows again
  int32_t showCount = 3;
};

}  // namespace hs
