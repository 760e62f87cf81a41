/*
 * Fills the component type registry with the advert classes. Each add call is instantiated with a
 * concrete class, so a new advert component needs its header included here and its own add line
 * before scenes can name it.
 */
#include "ads/AdsComponents.h"

#include "ads/BannerController.h"
#include "ads/BannerTestButtons.h"
#include "ads/CoinPackAdvert.h"
#include "ads/GoogleAdsPlugin.h"
#include "ads/MeduimAdLoader.h"
#include "ads/MeduimAdShower.h"
#include "ads/MeduimRectangleBanner.h"
#include "ads/MrecRangle.h"
#include "ads/bannerscriptNew.h"
#include "ads/smartbannerScript.h"
#include "platform/engine/ComponentType.h"

namespace hs {

void registerAdComponents(ComponentTypes& types) {
  types.add<GoogleAdsPlugin>();
  types.add<bannerscriptNew>();
  types.add<BannerController>();
  types.add<smartbannerScript>();
  types.add<MeduimAdLoader>();
  types.add<MeduimAdShower>();
  types.add<MrecRangle>();
  types.add<MeduimRectangleBanner>();
  types.add<CoinPackAdvert>();
  types.add<BannerTestButtons>();
}

}  // namespace hs
