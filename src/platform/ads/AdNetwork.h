#pragma once
// The ad mediation network as the game sees it: the SDK key and initialisation, interstitial and
// rewarded adverts (load, is-ready, show), banners and medium rectangles (create at a position,
// show, hide), and the events of every format. Requests are answered through events only, and
// events reach the game at step 1 of the frame, on the main thread, in the order they happened.
//
// The network keeps its own state across scenes: an advert loaded for one scene's component can
// be shown by the next scene's, since readiness is asked by ad unit id. Back-ends decide how a
// load ends (a simulation for the desktop, a script for tests); this class keeps the state every
// back-end shares and refuses what no network would do, with one log line each.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/AdTypes.h"

namespace hs {

class Engine;
class Log;

// Every event of one format. Banners and medium rectangles report only loaded, load failed,
// clicked and revenue paid.
struct AdFormatEvents {
  AdEvent<std::string, AdInfo> loaded;
  AdEvent<std::string, AdErrorInfo> loadFailed;
  AdEvent<std::string, AdErrorInfo, AdInfo> displayFailed;
  AdEvent<std::string, AdInfo> displayed;
  AdEvent<std::string, AdInfo> clicked;
  AdEvent<std::string, AdInfo> hidden;
  AdEvent<std::string, AdReward, AdInfo> receivedReward;
  AdEvent<std::string, AdInfo> revenuePaid;
};

class AdNetwork {
public:
  enum class UnitState { Idle, Loading, Ready };

  struct Unit {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
    UnitState state = UnitState::Idle;
    bool created = false;  // banners and medium rectangles
    bool shown = false;    // the last show or hide request (views)
    AdPosition position = AdPosition::TopCenter;
    uint64_t impression = 0;
    uint64_t revenueFor = 0;  // the impression whose revenue was reported (impressions start at 1)
  };

  // The full-screen advert on screen, for the window that draws it and the scripts that end it.
  struct FullScreen {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    uint64_t impression = 0;
    double seconds = 0.0;       // on screen so far (real time)
    double closableAt = 0.0;    // the close control appears then
    double rewardAt = 0.0;      // rewarded: the reward is earned then
    bool rewarded = false;      // the reward was reported
    bool revenueReported = false;
  };

  AdNetwork(Log& log, AdSettings settings);
  virtual ~AdNetwork() = default;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  const AdSettings& settings() const { return settings_; }

  // --- the SDK
  void setSdkKey(const std::string& key);
  // Announces the SDK-initialised event once it is ready; asked again later, it announces again
  // to the handlers that have not heard it yet (each handler hears it once).
  void initialize();
  bool isInitialized() const { return initialized_; }
  void subscribeSdkInitialized(Component& owner, std::function<void(const SdkConfiguration&)> handler);

  // --- full-screen adverts
  void loadInterstitial(const std::string& id) { load(AdFormat::Interstitial, id); }
  bool isInterstitialReady(const std::string& id) const { return isReady(AdFormat::Interstitial, id); }
  void showInterstitial(const std::string& id) { show(AdFormat::Interstitial, id); }
  void loadRewardedAd(const std::string& id) { load(AdFormat::Rewarded, id); }
  bool isRewardedAdReady(const std::string& id) const { return isReady(AdFormat::Rewarded, id); }
  void showRewardedAd(const std::string& id) { show(AdFormat::Rewarded, id); }

  // --- banners and medium rectangles
  void createBanner(const std::string& id, AdPosition p) { createView(AdFormat::Banner, id, p); }
  void showBanner(const std::string& id) { setViewShown(AdFormat::Banner, id, true); }
  void hideBanner(const std::string& id) { setViewShown(AdFormat::Banner, id, false); }
  void createMRec(const std::string& id, AdPosition p) { createView(AdFormat::MRec, id, p); }
  void showMRec(const std::string& id) { setViewShown(AdFormat::MRec, id, true); }
  void hideMRec(const std::string& id) { setViewShown(AdFormat::MRec, id, false); }

  AdFormatEvents& events(AdFormat format) { return events_[static_cast<int>(format)]; }
  AdFormatEvents& interstitialEvents() { return events(AdFormat::Interstitial); }
  AdFormatEvents& rewardedEvents() { return events(AdFormat::Rewarded); }
  AdFormatEvents& bannerEvents() { return events(AdFormat::Banner); }
  AdFormatEvents& mrecEvents() { return events(AdFormat::MRec); }

  // Step 1 of the frame: the back-end moves on, queued events are delivered, and while a
  // full-screen advert is up the game is covered as on a phone (time and sound stand still).
  virtual void deliverPlatformEvents(Engine& engine, float realSeconds);

  // --- how adverts end: the back-end, the window (close, click) and scripts call these
  // A load of this unit fills / fails (a unit nothing asked for is reported all the same: the
  // network decides what it reports, and the game's handlers never filter by id).
  void fill(const std::string& id, AdFormat format);
  void failLoad(const std::string& id, AdFormat format, AdErrorCode code);
  void failDisplay(AdErrorCode code);
  // An impression pays its revenue once: a second report for it is refused with one line.
  void reportRevenue(const std::string& id, AdFormat format);
  void reportFullScreenRevenue();
  void grantReward();
  // A reward reported for the unit whatever is on screen, as a network may report one late or
  // twice: only the game's handlers decide what it is worth.
  void reportReward(const std::string& id, AdFormat format);
  void click(const std::string& id, AdFormat format);
  void closeFullScreen();

  // --- what the network knows
  const FullScreen* fullScreen() const { return fullScreen_ ? &*fullScreen_ : nullptr; }
  const Unit* unit(const std::string& id) const;
  // Views whose last request was show and whose advert has filled.
  bool isVisible(const std::string& id) const;
  std::vector<const Unit*> visibleViews() const;
  // Load requests received and adverts put on screen, per format.
  int loads(AdFormat f) const { return loads_[static_cast<int>(f)]; }
  int shows(AdFormat f) const { return shows_[static_cast<int>(f)]; }
  // Units of a format with a load in flight, oldest request first.
  std::vector<std::string> loading(AdFormat f) const;
  std::size_t queuedEvents() const { return queue_.size(); }
  Log& log() const { return log_; }

protected:
  // A load was accepted (the unit is Loading); the back-end decides when and how it ends.
  virtual void onLoadRequested(Unit&) {}
  // A show was accepted; the advert is on screen unless the back-end fails its display.
  virtual void onShowStarted(FullScreen&) {}
  // Time passes for the network (real seconds: adverts go on while the game is paused).
  virtual void advance(double) {}

  AdInfo infoFor(const Unit& u, double revenue = 0.0) const;
  Unit* findUnit(const std::string& id);
  void post(std::function<void()> event) { queue_.push_back(std::move(event)); }

private:
  void load(AdFormat format, const std::string& id);
  bool isReady(AdFormat format, const std::string& id) const;
  void show(AdFormat format, const std::string& id);
  void createView(AdFormat format, const std::string& id, AdPosition position);
  void setViewShown(AdFormat format, const std::string& id, bool shown);
  // The unit of a configured id, or null after a log line naming what was refused.
  Unit* accept(AdFormat format, const std::string& id, const char* request);
  Unit& unitFor(const std::string& id, AdFormat format);
  void announceInitialized();
  void cover(Engine& engine);

  Log& log_;
  AdSettings settings_;
  std::map<std::string, AdFormat> configured_;
  std::map<std::string, Unit> units_;
  std::vector<std::string> loadOrder_;
  AdFormatEvents events_[4];
  struct InitSub {
    Ref<Component> owner;
    std::function<void(const SdkConfiguration&)> handler;
    bool heard = false;
  };
  std::vector<InitSub> initSubs_;
  std::vector<std::function<void()>> queue_;
  std::optional<FullScreen> fullScreen_;
  std::string sdkKey_;
  bool initialized_ = false;
  bool initializing_ = false;
  uint64_t impressions_ = 0;
  int loads_[4] = {};
  int shows_[4] = {};
  // The cover: what the game ran at before the advert came up.
  bool covered_ = false;
  float scaleBeforeCover_ = 1.0f;
  bool audioPausedBeforeCover_ = false;

protected:
  // How long initialisation takes; a negative value waits for completeInitialization().
  double initSeconds_ = 0.0;
  double initElapsed_ = 0.0;
  bool initPending() const { return initializing_; }
  void completeInitialization();
};

}  // namespace hs
