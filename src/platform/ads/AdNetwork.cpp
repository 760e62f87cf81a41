/*
 * Keeps the state of every ad unit and of the one full-screen advert, and turns requests and
 * back-end reports into queued events. A load or show goes through accept(), which finds or makes
 * the unit; the unit then changes state and a hook tells the back-end, which later reports through
 * fill(), failLoad() or failDisplay(). No format event is emitted on the spot: post() queues it,
 * and deliverPlatformEvents() runs the queue once a frame, then fits the game's time and sound to
 * the advert. A valid key must be set before initialize() can start.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace hs {

namespace {
constexpr const char* kNetworkName = "Hornstorm House Ads";
const AdReward kReward{"coins", 1};
}  // namespace

AdNetwork::AdNetwork(Log& log, AdSettings settings) : log_(log), settings_(std::move(settings)) {
  for (const auto& [id, format] : settings_.units()) configured_[id] = format;
}

void AdNetwork::setSdkKey(const std::string& key) {
  if (!AdSettings::validSdkKey(key)) {
    log_.error("Ad network: refused an SDK key that is not 86 letters, digits, '-' or '_'");
    return;
  }
  sdkKey_ = key;
}

void AdNetwork::initialize() {
  if (sdkKey_.empty()) {
    log_.error("Ad network: cannot initialise without a valid SDK key");
    return;
  }
  // Subscribing late announces nothing by itself, so another call here is what reaches those
  // handlers.
  if (initialized_) {
    post([this] { announceInitialized(); });
    return;
  }
  // A repeated call must not reset the elapsed time, or calling this every frame could keep
  // initialisation from finishing.
  if (initializing_) return;
  initializing_ = true;
  initElapsed_ = 0.0;
}

void AdNetwork::completeInitialization() {
  if (!initializing_) return;
  initializing_ = false;
  initialized_ = true;
  post([this] { announceInitialized(); });
}

void AdNetwork::subscribeSdkInitialized(Component& owner, std::function<void(const SdkConfiguration&)> handler) {
  initSubs_.push_back({Ref<Component>(&owner), std::move(handler), false});
}

void AdNetwork::announceInitialized() {
  const SdkConfiguration config{"DE"};
  // The count is fixed up front, so a handler added during the loop waits for a later
  // announcement. Entries are reached by index because such an addition can move the vector.
  const std::size_t count = initSubs_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (initSubs_[i].heard || !initSubs_[i].owner) continue;
    initSubs_[i].heard = true;
    auto handler = initSubs_[i].handler;  // it may subscribe again
    handler(config);
  }
  std::erase_if(initSubs_, [](const InitSub& s) { return !s.owner; });
}

// ---------------------------------------------------------------- requests

AdNetwork::Unit* AdNetwork::accept(AdFormat format, const std::string& id, const char* request) {
  auto it = configured_.find(id);
  if (it == configured_.end() || it->second != format) {
    log_.warning(std::string("Ad network: refused ") + request + " for '" + logValue(id) + "': not a configured " +
                 std::string(adFormatName(format)) + " ad unit");
    return nullptr;
  }
  return &unitFor(id, format);
}

AdNetwork::Unit& AdNetwork::unitFor(const std::string& id, AdFormat format) {
  // An existing unit is left as it is, so its format is set only on creation. Map nodes do not
  // move, so pointers handed out stay valid as units are added.
  auto [it, fresh] = units_.try_emplace(id);
  if (fresh) {
    it->second.id = id;
    it->second.format = format;
  }
  return it->second;
}

AdNetwork::Unit* AdNetwork::findUnit(const std::string& id) {
  auto it = units_.find(id);
  return it == units_.end() ? nullptr : &it->second;
}

const AdNetwork::Unit* AdNetwork::unit(const std::string& id) const {
  auto it = units_.find(id);
  return it == units_.end() ? nullptr : &it->second;
}

void AdNetwork::load(AdFormat format, const std::string& id) {
  ++loads_[static_cast<int>(format)];
  Unit* u = accept(format, id, "a load");
  if (!u) {
    post([this, id, format] { events(format).loadFailed.emit(id, {AdErrorCode::InvalidAdUnitId, "unknown ad unit"}); });
    return;
  }
  // A load in flight or an advert waiting to be shown already answers this request.
  if (u->state != UnitState::Idle) return;
  // State and order are recorded before the hook, so a back-end may end the load from inside it;
  // otherwise the id would join loadOrder_ after fill() had already tried to remove it.
  u->state = UnitState::Loading;
  loadOrder_.push_back(id);
  onLoadRequested(*u);
}

bool AdNetwork::isReady(AdFormat format, const std::string& id) const {
  const Unit* u = unit(id);
  return u && u->format == format && u->state == UnitState::Ready;
}

// The checks go from the unit to the screen to readiness, so an unloaded unit asked for while
// another advert is up reports FullscreenAdAlreadyShowing. A refusal comes back as a displayFailed
// event and leaves the unit's state alone, so a ready advert can still be shown later.
void AdNetwork::show(AdFormat format, const std::string& id) {
  Unit* u = accept(format, id, "a show");
  AdInfo info;
  info.adUnitId = id;
  info.format = format;
  if (!u) {
    post([this, id, format, info] {
      events(format).displayFailed.emit(id, {AdErrorCode::InvalidAdUnitId, "unknown ad unit"}, info);
    });
    return;
  }
  if (fullScreen_) {
    log_.warning("Ad network: refused to show " + std::string(adFormatName(format)) + " '" + logValue(id) +
                 "': another full-screen advert is up");
    post([this, id, format, info] {
      events(format).displayFailed.emit(id, {AdErrorCode::FullscreenAdAlreadyShowing, "another advert is up"}, info);
    });
    return;
  }
  if (u->state != UnitState::Ready) {
    log_.info("Ad network: nothing loaded to show for " + std::string(adFormatName(format)) + " '" + logValue(id) + "'");
    post([this, id, format, info] {
      events(format).displayFailed.emit(id, {AdErrorCode::FullscreenAdNotReady, "no advert loaded"}, info);
    });
    return;
  }
  // Being Idle from this moment also lets the unit's next advert load while this one is still up.
  u->state = UnitState::Idle;  // an advert is shown once
  u->impression = ++impressions_;
  FullScreen f;
  f.adUnitId = id;
  f.format = format;
  f.impression = u->impression;
  // A rewarded advert gets one time for both closing and reward, 5 seconds by default; an
  // interstitial gets 3 for closing and 0 for the reward.
  f.closableAt = format == AdFormat::Rewarded ? settings_.simulation.rewardSeconds : settings_.simulation.closeAfterSeconds;
  f.rewardAt = format == AdFormat::Rewarded ? settings_.simulation.rewardSeconds : 0.0;
  fullScreen_ = f;
  ++shows_[static_cast<int>(format)];
  // Taken after the new impression number is set, and captured by value since the unit may change
  // before delivery.
  AdInfo shown = infoFor(*u);
  post([this, id, format, shown] { events(format).displayed.emit(id, shown); });
  onShowStarted(*fullScreen_);
}

void AdNetwork::createView(AdFormat format, const std::string& id, AdPosition position) {
  Unit* u = accept(format, id, "a create");
  if (!u) {
    post([this, id, format] { events(format).loadFailed.emit(id, {AdErrorCode::InvalidAdUnitId, "unknown ad unit"}); });
    return;
  }
  u->position = position;
  // Creating a view that exists keeps it as it is: the network refreshes it on its own.
  if (u->created) return;
  u->created = true;
  ++loads_[static_cast<int>(format)];
  u->state = UnitState::Loading;
  loadOrder_.push_back(id);
  onLoadRequested(*u);
}

void AdNetwork::setViewShown(AdFormat format, const std::string& id, bool shown) {
  // Shows and hides before the view exists are kept: it appears as it was last asked to.
  if (Unit* u = accept(format, id, shown ? "a show" : "a hide")) u->shown = shown;
}

// ---------------------------------------------------------------- outcomes

AdInfo AdNetwork::infoFor(const Unit& u, double revenue) const {
  AdInfo info;
  info.adUnitId = u.id;
  info.format = u.format;
  info.networkName = kNetworkName;
  info.creativeId = "house-" + std::to_string(u.impression);
  info.revenue = revenue;
  info.impression = u.impression;
  return info;
}

// Uses unitFor() instead of accept(), so an unconfigured id is warned about but still becomes
// Ready and reports loaded. Requests for that id stay refused, because accept() looks in
// configured_.
void AdNetwork::fill(const std::string& id, AdFormat format) {
  Unit& u = unitFor(id, format);
  if (!configured_.count(id)) log_.warning("Ad network: a fill for '" + logValue(id) + "', which nothing configured");
  std::erase(loadOrder_, id);
  u.state = UnitState::Ready;
  // Full-screen adverts get their number in show(), so one that is loaded but not shown uses none.
  if (!isFullScreen(format)) u.impression = ++impressions_;  // a view shows what it filled with at once
  AdInfo info = infoFor(u);
  post([this, id, format, info] { events(format).loaded.emit(id, info); });
}

void AdNetwork::failLoad(const std::string& id, AdFormat format, AdErrorCode code) {
  Unit& u = unitFor(id, format);
  std::erase(loadOrder_, id);
  // Only a pending load is undone: a unit already Ready keeps its advert, so a filled view stays
  // visible when a later load fails.
  if (u.state == UnitState::Loading) u.state = UnitState::Idle;
  // A view that failed keeps asking on its own schedule; the game never retries it.
  post([this, id, format, code] {
    events(format).loadFailed.emit(id, {code, std::string(adErrorCodeName(code))});
  });
}

void AdNetwork::failDisplay(AdErrorCode code) {
  if (!fullScreen_) {
    log_.warning("Ad network: a display failure with no full-screen advert up; ignored");
    return;
  }
  // Copied before the reset destroys the original. The unit's state is left alone: show() already
  // made it Idle, and a load made since then must survive.
  FullScreen f = *fullScreen_;
  fullScreen_.reset();
  Unit& u = unitFor(f.adUnitId, f.format);
  AdInfo info = infoFor(u);
  post([this, f, code, info] {
    events(f.format).displayFailed.emit(f.adUnitId, {code, std::string(adErrorCodeName(code))}, info);
  });
}

void AdNetwork::reportRevenue(const std::string& id, AdFormat format) {
  Unit& u = unitFor(id, format);
  // Impression 0 means no advert has been numbered yet, and it passes the check. With impression
  // 7, the first report sets revenueFor to 7 and a second is refused; a new impression 8 can pay
  // again.
  if (u.impression != 0 && u.revenueFor == u.impression) {
    log_.warning("Ad network: a second revenue report for impression " + std::to_string(u.impression) + " of '" + logValue(id) +
                 "'; ignored");
    return;
  }
  u.revenueFor = u.impression;
  // The midpoint of the range: the defaults 0.002 and 0.03 give 0.016.
  AdInfo info = infoFor(u, (settings_.simulation.revenueMin + settings_.simulation.revenueMax) / 2);
  post([this, id, format, info] { events(format).revenuePaid.emit(id, info); });
}

void AdNetwork::reportFullScreenRevenue() {
  if (!fullScreen_) {
    log_.warning("Ad network: a revenue report with no full-screen advert up; ignored");
    return;
  }
  fullScreen_->revenueReported = true;
  reportRevenue(fullScreen_->adUnitId, fullScreen_->format);
}

void AdNetwork::grantReward() {
  if (!fullScreen_ || fullScreen_->format != AdFormat::Rewarded) {
    log_.warning("Ad network: a reward with no rewarded advert up; ignored");
    return;
  }
  if (fullScreen_->rewarded) return;  // one reward per advert
  fullScreen_->rewarded = true;
  AdInfo info = infoFor(unitFor(fullScreen_->adUnitId, AdFormat::Rewarded));
  std::string id = fullScreen_->adUnitId;
  post([this, id, info] { events(AdFormat::Rewarded).receivedReward.emit(id, kReward, info); });
}

void AdNetwork::reportReward(const std::string& id, AdFormat format) {
  AdInfo info = infoFor(unitFor(id, format));
  post([this, id, format, info] { events(format).receivedReward.emit(id, kReward, info); });
}

void AdNetwork::click(const std::string& id, AdFormat format) {
  AdInfo info = infoFor(unitFor(id, format));
  post([this, id, format, info] { events(format).clicked.emit(id, info); });
}

// Silent with nothing up, so closing twice posts one hidden event. The unit keeps its state, so an
// advert loaded in the meantime stays ready.
void AdNetwork::closeFullScreen() {
  if (!fullScreen_) return;
  FullScreen f = *fullScreen_;
  fullScreen_.reset();
  AdInfo info = infoFor(unitFor(f.adUnitId, f.format));
  post([this, f, info] { events(f.format).hidden.emit(f.adUnitId, info); });
}

// ---------------------------------------------------------------- the frame

void AdNetwork::deliverPlatformEvents(Engine& engine, float realSeconds) {
  // Time adds up only while initialisation is pending and initSeconds_ is not negative. The 1e-9
  // absorbs rounding, so a sum just short of the limit does not cost another frame. The
  // announcement queued here still goes out in this frame, as the queue is taken below.
  if (initializing_ && initSeconds_ >= 0.0 && (initElapsed_ += realSeconds) + 1e-9 >= initSeconds_)
    completeInitialization();
  if (fullScreen_) fullScreen_->seconds += realSeconds;
  advance(realSeconds);
  // What handlers ask for now is answered in a later frame, so a storm always ends.
  std::vector<std::function<void()>> now;
  now.swap(queue_);
  for (auto& e : now) e();
  // Runs after the handlers, so an advert they show or close changes the cover in the same frame.
  cover(engine);
}

void AdNetwork::cover(Engine& engine) {
  // Saves once per cover: if one advert closes and another opens between two calls, covered_ stays
  // set and the saved scale is not overwritten with the cover's own 0.
  if (fullScreen_ && !covered_) {
    covered_ = true;
    scaleBeforeCover_ = engine.time().timeScale();
    audioPausedBeforeCover_ = engine.audio().paused();
    engine.time().setTimeScale(0.0f);
    engine.audio().setPaused(true);
  } else if (fullScreen_ && covered_ && engine.time().timeScale() != 0.0f) {
    // The game set its time scale under the advert (a resume it was sent): that is the scale
    // it gets back when the advert closes.
    scaleBeforeCover_ = engine.time().timeScale();
    engine.time().setTimeScale(0.0f);
  } else if (!fullScreen_ && covered_) {
    covered_ = false;
    engine.time().setTimeScale(scaleBeforeCover_);
    engine.audio().setPaused(audioPausedBeforeCover_);
  }
}

// ---------------------------------------------------------------- queries

bool AdNetwork::isVisible(const std::string& id) const {
  const Unit* u = unit(id);
  return u && !isFullScreen(u->format) && u->created && u->shown && u->state == UnitState::Ready;
}

// The pointers lead into units_, in order of id, and must not outlive the network.
std::vector<const AdNetwork::Unit*> AdNetwork::visibleViews() const {
  std::vector<const Unit*> out;
  for (const auto& [id, u] : units_)
    if (isVisible(id)) out.push_back(&u);
  return out;
}

std::vector<std::string> AdNetwork::loading(AdFormat f) const {
  std::vector<std::string> out;
  for (const auto& id : loadOrder_)
    if (const Unit* u = unit(id); u && u->format == f && u->state == UnitState::Loading) out.push_back(id);
  return out;
}

}  // namespace hs
