/*
 * Runs a scene's full-screen adverts from SDK start to payout. start() subscribes and starts the
 * SDK; the announcement attaches the handlers of both formats and requests the first adverts. From
 * there the events keep the cycle going: a dismissed or undisplayable advert asks for the next, a
 * failed load schedules a delayed retry, and a successful load resets that format's failure count.
 * The show methods display only what is ready; otherwise they request a load and that press shows
 * nothing.
 */
#include "ads/GoogleAdsPlugin.h"

#include <algorithm>
#include <cmath>

#include "ads/AdHandlers.h"
#include "menus/CoinBalance.h"
#include "platform/ads/AdNetwork.h"
#include "platform/bridge/AndroidBridge.h"
#include "platform/bridge/AndroidConstants.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace hs {

Ref<GoogleAdsPlugin> GoogleAdsPlugin::instance;
std::string GoogleAdsPlugin::OutputMessage;

namespace {
// The id getters return references, so the empty id they give without a network must be an object
// that outlives the call.
const std::string kNoId;
std::string codeName(const AdErrorInfo& e) { return std::string(adErrorCodeName(e.code)); }
}  // namespace

void GoogleAdsPlugin::describe(Schema<GoogleAdsPlugin>& s) {
  s.field("interstitialRetryAttempt", &GoogleAdsPlugin::interstitialRetryAttempt);
  s.field("rewardedRetryAttempt", &GoogleAdsPlugin::rewardedRetryAttempt);
  s.field("RewardedIndexMain", &GoogleAdsPlugin::RewardedIndexMain);
  s.field("isBannerShowing", &GoogleAdsPlugin::isBannerShowing);
  s.field("isMRecShowing", &GoogleAdsPlugin::isMRecShowing);
  s.field("rewardedInterstitialRetryAttempt", &GoogleAdsPlugin::rewardedInterstitialRetryAttempt);
  s.field("RewardedInt", &GoogleAdsPlugin::RewardedInt);
  s.field("GamePlay", &GoogleAdsPlugin::GamePlay);
  s.field("deltaTime", &GoogleAdsPlugin::deltaTime);
  s.op("ShowInterstitial", &GoogleAdsPlugin::ShowInterstitial);
  // ShowRewardedAd has two overloads; the cast picks the one that takes an index.
  s.op("ShowRewardedAd", static_cast<void (GoogleAdsPlugin::*)(int32_t)>(&GoogleAdsPlugin::ShowRewardedAd));
  s.op("LoadInterstitial", &GoogleAdsPlugin::LoadInterstitial);
  s.op("LoadRewardedAd", &GoogleAdsPlugin::LoadRewardedAd);
  s.op("AddRewardMethod", &GoogleAdsPlugin::AddRewardMethod);
  s.op("_ShowAndroidToastMessage", &GoogleAdsPlugin::_ShowAndroidToastMessage);
  s.op("SetintValue", &GoogleAdsPlugin::SetintValue);
}

AdNetwork* GoogleAdsPlugin::network() const { return adNetworkOf(*this); }

const std::string& GoogleAdsPlugin::interstitialId() const {
  return network() ? network()->settings().interstitialAdUnitId : kNoId;
}

const std::string& GoogleAdsPlugin::rewardedId() const {
  return network() ? network()->settings().rewardedAdUnitId : kNoId;
}

// Every controller starts the SDK: the network announces itself to each one that asks.
void GoogleAdsPlugin::start() {
  AdNetwork* net = network();
  if (!net) return;
  // Subscribed before initialize(), so the announcement cannot come while there is no handler for
  // it.
  net->subscribeSdkInitialized(*this, [this](const SdkConfiguration&) { onSdkInitialised(); });
  net->setSdkKey(net->settings().sdkKey);
  net->initialize();
}

void GoogleAdsPlugin::onSdkInitialised() {
  engine().log().info(kSdkInitialisedLine);
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

// The cap is on the exponent: 1 failure gives 2 s, 3 give 8 s, and 6 or 60 both give 64 s.
float GoogleAdsPlugin::backoffSeconds(int32_t failures) {
  return static_cast<float>(std::pow(2.0, std::min(kMaxBackoffExponent, failures)));
}

// The handlers go on before the first load is requested, so that its outcome already finds them.
void GoogleAdsPlugin::InitializeInterstitialAds() {
  AdNetwork* net = network();
  if (!net) return;
  Log& log = engine().log();
  AdFormatEvents& e = net->interstitialEvents();
  e.loaded.subscribe(*this, [this, &log](const std::string&, const AdInfo&) {
    log.info("Interstitial loaded");
    interstitialRetryAttempt = 0;
  });
  e.loadFailed.subscribe(*this, [this, &log](const std::string&, const AdErrorInfo& error) {
    // Counted before the delay is worked out, so the first failure waits 2 s rather than 1.
    ++interstitialRetryAttempt;
    float delay = backoffSeconds(interstitialRetryAttempt);
    log.info("Interstitial failed to load with error code: " + codeName(error));
    // The method is named by a string, so renaming LoadInterstitial means changing it here too.
    invoke("LoadInterstitial", delay);
  });
  e.displayFailed.subscribe(*this, [this, &log](const std::string&, const AdErrorInfo& error, const AdInfo&) {
    log.info("Interstitial failed to display with error code: " + codeName(error));
    // An advert that could not be shown is replaced at once, without a delay and without touching
    // the retry count.
    LoadInterstitial();
  });
  e.hidden.subscribe(*this, [this, &log](const std::string&, const AdInfo&) {
    log.info("Interstitial dismissed");
    LoadInterstitial();
  });
  e.revenuePaid.subscribe(*this, [&log](const std::string&, const AdInfo&) { log.info("Interstitial revenue paid"); });
  LoadInterstitial();
}

// The same cycle as the interstitial's, on its own failure count and retry, with the coin payouts
// added.
void GoogleAdsPlugin::InitializeRewardedAds() {
  AdNetwork* net = network();
  if (!net) return;
  Log& log = engine().log();
  AdFormatEvents& e = net->rewardedEvents();
  e.loaded.subscribe(*this, [this, &log](const std::string&, const AdInfo&) {
    log.info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
  });
  e.loadFailed.subscribe(*this, [this, &log](const std::string&, const AdErrorInfo& error) {
    ++rewardedRetryAttempt;
    float delay = backoffSeconds(rewardedRetryAttempt);
    log.info("Rewarded ad failed to load with error code: " + codeName(error));
    invoke("LoadRewardedAd", delay);
  });
  e.displayFailed.subscribe(*this, [this, &log](const std::string&, const AdErrorInfo& error, const AdInfo&) {
    log.info("Rewarded ad failed to display with error code: " + codeName(error));
    LoadRewardedAd();
  });
  e.displayed.subscribe(*this, [&log](const std::string&, const AdInfo&) { log.info("Rewarded ad displayed"); });
  e.clicked.subscribe(*this, [&log](const std::string&, const AdInfo&) { log.info("Rewarded ad clicked"); });
  e.hidden.subscribe(*this, [this, &log](const std::string&, const AdInfo&) {
    log.info("Rewarded ad dismissed");
    LoadRewardedAd();
  });
  // Pays as soon as the reward is reported, without waiting for the advert to close; a dismissal
  // by itself pays nothing.
  e.receivedReward.subscribe(*this, [this, &log](const std::string&, const AdReward&, const AdInfo&) {
    log.info("Rewarded ad received reward");
    _ShowAndroidToastMessage(std::string(kToastText));
    AddRewardMethod();
  });
  // A payout separate from the reward's: an advert that reports both adds 1500 twice, 3000 coins
  // in all.
  e.revenuePaid.subscribe(*this, [this, &log](const std::string&, const AdInfo&) {
    log.info("Rewarded ad revenue paid");
    AddRewardMethod();
  });
  LoadRewardedAd();
}

// With no network the else branch is taken as well, and the load then does nothing.
void GoogleAdsPlugin::ShowInterstitial() {
  engine().log().info("showwwinterrrr");
  AdNetwork* net = network();
  if (net && net->isInterstitialReady(interstitialId())) {
    net->showInterstitial(interstitialId());
  } else {
    LoadInterstitial();
  }
}

// When nothing is ready this requests both formats. The loaded handlers do not show the advert, so
// the caller has to ask again.
void GoogleAdsPlugin::ShowRewardedAd() {
  AdNetwork* net = network();
  if (net && net->isRewardedAdReady(rewardedId())) {
    net->showRewardedAd(rewardedId());
  } else {
    LoadInterstitial();
    LoadRewardedAd();
  }
}

void GoogleAdsPlugin::ShowRewardedAd(int32_t index) {
  // Recorded only: the same advert is shown whatever the index.
  RewardedIndexMain = index;
  ShowRewardedAd();
}

void GoogleAdsPlugin::LoadInterstitial() {
  if (AdNetwork* net = network()) net->loadInterstitial(interstitialId());
}

void GoogleAdsPlugin::LoadRewardedAd() {
  if (AdNetwork* net = network()) net->loadRewardedAd(rewardedId());
}

// The coin balance rule: read now, add, write at once; past the 32-bit range it saturates.
void GoogleAdsPlugin::AddRewardMethod() { changeCoins(engine().prefs(), kRewardCoins); }

void GoogleAdsPlugin::_ShowAndroidToastMessage(const std::string& message) {
  toastMessage_ = message;
  AndroidBridge* bridge = engine().bridge();
  if (!bridge) return;
  JavaObject playerClass = bridge->findClass(AndroidBridge::kPlayerClass);
  JavaObject activity = bridge->getStatic(playerClass, AndroidBridge::kCurrentActivityField).asObject();
  // The activity is the context the toast needs; without one no toast appears, while the coins are
  // paid by a separate call.
  if (!activity) return;
  JavaObject toastClass = bridge->findClass(android::kToast);
  // Toasts belong on the Android UI thread. The message and the Java objects are captured by copy,
  // since the parameter and the locals may be gone by the time this runs.
  bridge->runOnUiThread([bridge, activity, toastClass, message] {
    JavaValue toast =
        bridge->callStatic(toastClass, "makeText", {JavaValue(activity), JavaValue(message), JavaValue(android::kToastShort)});
    // makeText only builds the toast; it appears with this call.
    bridge->call(toast.asObject(), "show", {});
  });
}

}  // namespace hs
