/*
 * Turns banner and medium-rectangle adverts' events into log lines. Both public subscribers pass
 * their format's event set and a display name to one shared helper, which ties four callbacks to
 * the calling component.
 */
#include "ads/AdHandlers.h"

#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace hs {

namespace {
// Handlers never filter by ad unit id: every subscribed handler hears every advert of its format.
void subscribeLogHandlers(Component& owner, AdFormatEvents& events, const std::string& kind) {
  // The callbacks outlive this call, so they capture the log pointer and their own copy of kind,
  // which refers to a temporary string built from the caller's literal. The log must outlast the
  // subscriptions.
  Log* log = &owner.engine().log();
  events.loaded.subscribe(owner, [log, kind](const std::string&, const AdInfo&) { log->info(kind + " ad loaded"); });
  events.loadFailed.subscribe(owner, [log, kind](const std::string&, const AdErrorInfo& e) {
    log->info(kind + " ad failed to load with error code: " + std::string(adErrorCodeName(e.code)));
  });
  events.clicked.subscribe(owner, [log, kind](const std::string&, const AdInfo&) { log->info(kind + " ad clicked"); });
  events.revenuePaid.subscribe(owner,
                               [log, kind](const std::string&, const AdInfo&) { log->info(kind + " ad revenue paid"); });
}
}  // namespace

AdNetwork* adNetworkOf(const Component& component) { return component.engine().adNetwork(); }

void subscribeBannerHandlers(Component& owner, AdNetwork& network) {
  subscribeLogHandlers(owner, network.bannerEvents(), "Banner");
}

void subscribeMRecHandlers(Component& owner, AdNetwork& network) {
  subscribeLogHandlers(owner, network.mrecEvents(), "MRec");
}

}  // namespace hs
