/*
 * Creates the main medium rectangle when the SDK announces itself, and shows and hides it by its
 * configured ad unit. start() subscribes, starts the SDK and queues the first hide, and only then
 * settles which copy stays in `instance`, where the panels find it.
 */
#include "ads/MeduimAdLoader.h"

#include "ads/AdHandlers.h"
#include "platform/ads/AdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace hs {

Ref<MeduimAdLoader> MeduimAdLoader::instance;

void MeduimAdLoader::describe(Schema<MeduimAdLoader>& s) {
  s.op("ShowMrec", &MeduimAdLoader::ShowMrec);
  s.op("HideMrec", &MeduimAdLoader::HideMrec);
}

void MeduimAdLoader::start() {
  if (AdNetwork* net = adNetworkOf(*this)) {
    // Comes before initialize(), so that the announcement finds its handler.
    net->subscribeSdkInitialized(*this, [this](const SdkConfiguration&) {
      engine().log().info(kSdkInitialisedLine);
      initializeMRecAds();
    });
    net->setSdkKey(net->settings().sdkKey);
    net->initialize();
  }
  invoke("HideMrec", kHideDelay);
  engine().keepAcrossScenes(gameObject());
  // The object carries nothing else, so it goes with the duplicate, and its hide with it.
  if (instance && instance.get() != this) {
    engine().destroy(&gameObject());
    // Returning here leaves `instance` on the first loader.
    return;
  }
  instance = this;
}

void MeduimAdLoader::initializeMRecAds() {
  AdNetwork* net = adNetworkOf(*this);
  if (!net) return;
  // Handlers first, so they are in place for the new advert's events.
  subscribeMRecHandlers(*this, *net);
  net->createMRec(net->settings().mrecAdUnitId, AdPosition::BottomLeft);
}

void MeduimAdLoader::ShowMrec() {
  if (AdNetwork* net = adNetworkOf(*this)) net->showMRec(net->settings().mrecAdUnitId);
}

void MeduimAdLoader::HideMrec() {
  if (AdNetwork* net = adNetworkOf(*this)) net->hideMRec(net->settings().mrecAdUnitId);
}

}  // namespace hs
