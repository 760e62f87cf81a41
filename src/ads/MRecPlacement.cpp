/*
 * Ties a medium rectangle to the life of its component. awake() settles the key and the ad unit
 * first, because every create, show and hide passes adUnitId() to the network. The advert is then
 * requested from onEnable() if the SDK is already up, or from the announcement that start()
 * subscribes to; disabling and destroying only hide it.
 */
#include "ads/MRecPlacement.h"

#include "ads/AdHandlers.h"
#include "platform/ads/AdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace hs {

void MRecPlacement::awake() {
  if (AdNetwork* net = adNetworkOf(*this)) {
    if (SdkKey.empty()) SdkKey = net->settings().sdkKey;
    chooseAdUnit(net->settings());
  }
}

void MRecPlacement::onEnable() {
  if (AdNetwork* net = adNetworkOf(*this); net && net->isInitialized()) initializeMRecAds();
  invoke("invokedelay", 1.0f);
}

void MRecPlacement::start() {
  AdNetwork* net = adNetworkOf(*this);
  if (!net) return;
  net->subscribeSdkInitialized(*this, [this](const SdkConfiguration&) {
    engine().log().info(kSdkInitialisedLine);
    initializeMRecAds();
  });
  net->setSdkKey(SdkKey);
  net->initialize();
  // Only placements built with createsAtFirstRun_ ask here; the others rely on onEnable() and the
  // announcement.
  if (createsAtFirstRun_ && net->isInitialized()) initializeMRecAds();
}

void MRecPlacement::onDisable() {
  ToggleMRecVisibility(false);
  engine().log().info(kDisableLine);
}

void MRecPlacement::onDestroy() {
  ToggleMRecVisibility(false);
  engine().log().info(kDisableLine);
}

void MRecPlacement::initializeMRecAds() {
  AdNetwork* net = adNetworkOf(*this);
  if (!net) return;
  subscribeMRecHandlers(*this, *net);
  net->createMRec(adUnitId(), AdPosition::BottomLeft);
}

void MRecPlacement::ToggleMRecVisibility(bool showbool) {
  AdNetwork* net = adNetworkOf(*this);
  if (!net) return;
  if (showbool) {
    net->showMRec(adUnitId());
  } else {
    net->hideMRec(adUnitId());
  }
}

}  // namespace hs
