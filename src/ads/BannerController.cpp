/*
 * Runs a top-centre banner under the second banner ad unit id. Starting keeps the object across
 * scenes and subscribes to the SDK's initialised event, whose callback creates the banner; showing
 * and hiding then address it by the same id. Without an ad network the network calls are skipped,
 * but the show and hide lines are still logged.
 */
#include "ads/BannerController.h"

#include "ads/AdHandlers.h"
#include "platform/ads/AdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace hs {

Ref<BannerController> BannerController::Instance;

namespace {
// bannerAdUnitId returns a reference, so its no-network result needs storage that outlives the
// call.
const std::string kNoId;
}

void BannerController::describe(Schema<BannerController>& s) {
  s.op("ShowBanner", &BannerController::ShowBanner);
  s.op("HideBannerT", &BannerController::HideBannerT);
  s.op("HideBanner", &BannerController::HideBanner);
  s.op("RequestBanner", &BannerController::RequestBanner);
}

const std::string& BannerController::bannerAdUnitId() const {
  AdNetwork* net = adNetworkOf(*this);
  return net ? net->settings().secondBannerAdUnitId : kNoId;
}

void BannerController::start() {
  engine().keepAcrossScenes(gameObject());
  // The first controller to start stays the shared instance while it is alive.
  if (!Instance) Instance = this;
  if (AdNetwork* net = adNetworkOf(*this)) {
    net->subscribeSdkInitialized(*this, [this](const SdkConfiguration&) {
      engine().log().info(kSdkInitialisedLine);
      initializeBannerAds();
    });
  }
  invoke("RequestBanner", 2.0f);
}

void BannerController::initializeBannerAds() {
  AdNetwork* net = adNetworkOf(*this);
  if (!net) return;
  // Handlers are attached before creation so they are in place for the new banner's first events.
  subscribeBannerHandlers(*this, *net);
  net->createBanner(bannerAdUnitId(), AdPosition::TopCenter);
}

void BannerController::ShowBanner() {
  if (AdNetwork* net = adNetworkOf(*this)) net->showBanner(bannerAdUnitId());
  engine().log().info(kShowLine);
}

void BannerController::HideBannerT() {
  if (AdNetwork* net = adNetworkOf(*this)) net->hideBanner(bannerAdUnitId());
  engine().log().info(kHideLine);
}

void BannerController::HideBanner() { engine().log().info(kHideLine); }

}  // namespace hs
