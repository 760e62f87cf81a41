/*
 * Turns one watched rewarded advert into one coin pack. WatchPack() has the ad controller show the
 * advert, then notes the pack and the advert's impression number; a reward event for that same
 * impression leads to credit(). The hidden and display-failed events clear the pack, so later
 * events match nothing until another press puts an advert on screen.
 */
#include "ads/CoinPackAdvert.h"

#include "platform/ads/AdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace hs {

void CoinPackAdvert::describe(Schema<CoinPackAdvert>& s) {
  s.field("store", &CoinPackAdvert::store);
  s.field("adController", &CoinPackAdvert::adController);
  s.op("WatchPack", &CoinPackAdvert::WatchPack);
}

void CoinPackAdvert::start() { subscribe(); }

void CoinPackAdvert::subscribe() {
  AdNetwork* net = engine().adNetwork();
  // Called at start and again at each valid press, so a network absent at start is still picked up
  // later; the flag keeps the handlers from being added twice.
  if (subscribed_ || !net) return;
  subscribed_ = true;
  AdFormatEvents& e = net->rewardedEvents();
  e.receivedReward.subscribe(*this, [this](const std::string&, const AdReward&, const AdInfo& info) {
    if (mine(info) && !paid_) credit();
  });
  e.hidden.subscribe(*this, [this](const std::string&, const AdInfo& info) {
    if (!mine(info)) return;
    if (!paid_) engine().log().info("Coin store: the advert was closed before its end; pack not credited");
    pack_ = 0;
  });
  e.displayFailed.subscribe(*this, [this](const std::string&, const AdErrorInfo&, const AdInfo& info) {
    if (!mine(info)) return;
    engine().log().info("Coin store: the advert failed to display; pack not credited");
    pack_ = 0;
  });
}

bool CoinPackAdvert::mine(const AdInfo& info) const {
  // The events cover rewarded adverts in general; the impression number singles out the one this
  // component started.
  return pack_ != 0 && info.format == AdFormat::Rewarded && info.impression == impression_;
}

void CoinPackAdvert::WatchPack(int32_t pack) {
  if (pack < 1 || pack > 3) {
    engine().log().warning("Coin store: there is no pack " + std::to_string(pack));
    return;
  }
  AdNetwork* net = engine().adNetwork();
  if (!net || !adController) return;
  subscribe();
  // Checked before the show, or an advert already on screen would be taken below for the one this
  // press started.
  if (net->fullScreen()) {
    engine().log().info("Coin store: an advert is already on screen; the press is ignored");
    return;
  }
  adController->ShowRewardedAd(0);
  const AdNetwork::FullScreen* shown = net->fullScreen();
  if (!shown || shown->format != AdFormat::Rewarded) {
    engine().log().info("Coin store: no rewarded advert was ready; pack not credited");
    return;
  }
  pack_ = pack;
  impression_ = shown->impression;
  paid_ = false;
}

// The pack is chosen again at the credit: the store credits whichever pack was chosen last.
void CoinPackAdvert::credit() {
  // Set before the store is looked up, so a second reward event for the same advert credits
  // nothing, and a reward that finds no store is used up too.
  paid_ = true;
  IAPPanel* panel = store.get();
  if (!panel) return;
  switch (pack_) {
    case 1: panel->RewardCoinPack1(); break;
    case 2: panel->RewardCoinPack2(); break;
    case 3: panel->RewardCoinPack3(); break;
    default: return;
  }
  panel->RewardUser();
}

}  // namespace hs
