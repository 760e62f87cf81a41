/*
 * Creates the main banner and shows or hides it by its ad unit. awake() fills in the key and ad
 * unit that start() and the later calls pass to the network. start() creates the banner at once or
 * on the SDK's announcement, queues three delayed shows, and last of all keeps or removes this
 * copy.
 */
#include "ads/bannerscriptNew.h"

#include "ads/AdHandlers.h"
#include "platform/ads/AdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace hs {

Ref<bannerscriptNew> bannerscriptNew::instance;

void bannerscriptNew::describe(Schema<bannerscriptNew>& s) {
  s.field("SdkKey", &bannerscriptNew::SdkKey);
  s.field("top", &bannerscriptNew::top);
  s.field("bottom", &bannerscriptNew::bottom);
  s.op("InitializeBannerAds", &bannerscriptNew::InitializeBannerAds);
  s.op("ToggleMRecVisibility", &bannerscriptNew::ToggleMRecVisibility);
  s.op("hidebannerMax", &bannerscriptNew::hidebannerMax);
}

void bannerscriptNew::awake() {
  if (AdNetwork* net = adNetworkOf(*this)) {
    if (SdkKey.empty()) SdkKey = net->settings().sdkKey;
    BannerAdUnitId = net->settings().bannerAdUnitId;
  }
}

void bannerscriptNew::start() {
  engine().keepAcrossScenes(gameObject());
  if (AdNetwork* net = adNetworkOf(*this)) {
    // With the SDK already up there is no need to wait for the announcement, so the banner is
    // created and shown right away.
    if (net->isInitialized()) {
      InitializeBannerAds();
      ToggleMRecVisibility();
    } else {
      net->subscribeSdkInitialized(*this, [this](const SdkConfiguration&) {
        engine().log().info(kSdkInitialisedLine);
        InitializeBannerAds();
      });
      net->setSdkKey(SdkKey);
      net->initialize();
    }
  }
  // The delays all count from here, so a hidebannerMax() at 2.5 s lasts only until the show at 3
  // s.
  invoke("ToggleMRecVisibility", 2.0f);
  invoke("ToggleMRecVisibility", 3.0f);
  invoke("ToggleMRecVisibility", 5.0f);
  // The object carries nothing else, so it goes with the duplicate; its delayed shows go too.
  if (instance && instance.get() != this) {
    engine().destroy(&gameObject());
    return;
  }
  instance = this;
}

// Every copy takes its ad unit from the same setting, so a removed duplicate shows the surviving
// copy's banner.
void bannerscriptNew::onDestroy() { ToggleMRecVisibility(); }

void bannerscriptNew::InitializeBannerAds() {
  AdNetwork* net = adNetworkOf(*this);
  if (!net) return;
  subscribeBannerHandlers(*this, *net);
  net->createBanner(BannerAdUnitId, AdPosition::TopCenter);
}

void bannerscriptNew::ToggleMRecVisibility() {
  engine().log().info(kShowLine);
  if (AdNetwork* net = adNetworkOf(*this)) net->showBanner(BannerAdUnitId);
}

void bannerscriptNew::hidebannerMax() {
  if (AdNetwork* net = adNetworkOf(*this)) net->hideBanner(BannerAdUnitId);
}

}  // namespace hs
