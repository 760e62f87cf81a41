#pragma once
// The coin store's watch buttons: choosing a pack shows a rewarded advert through the scene's ad
// controller, and the pack is credited to the store only when the network reports the reward of
// that very advert. A press that puts no advert on screen, an advert closed before its end and
// one that fails to display credit nothing.

#include <cstdint>

#include "ads/GoogleAdsPlugin.h"
#include "platform/ads/AdTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "rewards/IAPPanel.h"

namespace hs {

class CoinPackAdvert : public Component {
public:
  static constexpr std::string_view kTypeName = "CoinPackAdvert";

  Ref<IAPPanel> store;                 // the coin store credited for a watched advert
  Ref<GoogleAdsPlugin> adController;   // the scene's ad controller that shows the advert

  static void describe(Schema<CoinPackAdvert>& s);

  void start() override;

  // Watch an advert for pack 1, 2 or 3.
  void WatchPack(int32_t pack);

private:
  void subscribe();
  bool mine(const AdInfo& info) const;
  void credit();

  bool subscribed_ = false;
  int32_t pack_ = 0;            // the pack of the advert on screen; 0 while none is
  uint64_t impression_ = 0;
  bool paid_ = false;
};

}  // namespace hs
