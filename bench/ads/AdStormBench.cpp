// An event storm: 10,000 random ad network events across 100 loads of the splash scene, whose ad
// controller and persistent placements hear them. Reports events per second, and checks that the
// coins credited are exactly 1500 times the credit events heard by live controllers (every load
// replaces the controller; the old one's handlers must never pay again).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "GameSetup.h"
#include "ads/GoogleAdsPlugin.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferencesStore.h"

namespace {

using namespace hs;

// Each load runs until at least 100 events are heard, in frames of at least 10, so a load takes
// ten event frames at most.
constexpr int kLoads = 100;
constexpr int kEventsPerLoad = 100;
constexpr int kEventsPerFrame = 10;

std::unique_ptr<Runtime> makeQuietGame() {
  GameOptions o;
  o.contentDir = std::filesystem::path(HS_SOURCE_DIR) / "content";
  o.echoLog = false;
  return makeGame(std::move(o));
}

const AdErrorCode kCodes[] = {AdErrorCode::NoFill, AdErrorCode::NetworkTimeout, AdErrorCode::NetworkError,
                              AdErrorCode::NoNetwork, AdErrorCode::AdLoadFailed};

// One random thing the network or the player does.
void act(Runtime& rt, ScriptedAdNetwork& net, std::mt19937& rng) {
  const AdSettings& ids = net.settings();
  // Looked up on every call because each scene load replaces the controller; while there is none,
  // the two show actions do nothing.
  auto* ads = rt.engine->findObjectOfType<GoogleAdsPlugin>();
  // Drawn even when the action does not use it. The order of the draws is part of the storm:
  // moving one changes every event after it for the same seed.
  AdErrorCode code = kCodes[rng() % std::size(kCodes)];
  switch (rng() % 15) {
    case 0: net.fillPending(AdFormat::Interstitial); break;
    case 1: net.fillPending(AdFormat::Rewarded); break;
    case 2: net.failPending(AdFormat::Interstitial, code); break;
    case 3: net.failPending(AdFormat::Rewarded, code); break;
    case 4: if (ads) ads->ShowInterstitial(); break;
    case 5: if (ads) ads->ShowRewardedAd(static_cast<int32_t>(rng() % 3)); break;
    case 6: net.reportFullScreenRevenue(); break;
    case 7: net.grantReward(); break;
    case 8: net.closeFullScreen(); break;
    case 9: net.failDisplay(AdErrorCode::AdDisplayFailed); break;
    case 10: if (const auto* f = net.fullScreen()) net.click(f->adUnitId, f->format); break;
    case 11: net.fill(ids.bannerAdUnitId, AdFormat::Banner); break;
    case 12: net.fill(ids.mrecAdUnitId, AdFormat::MRec); break;
    case 13: net.fill("00000000deadbeef", rng() % 2 ? AdFormat::Rewarded : AdFormat::Interstitial); break;
    default: net.reportRevenue(ids.rewardedAdUnitId, AdFormat::Rewarded); break;
  }
}

// Each iteration plays the same storm, from the same seed, in a new game. Building the game,
// checking the coins and destroying it are kept out of the timing.
void BM_AdEventStorm(benchmark::State& state) {
  int64_t events = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = makeQuietGame();
    auto& net = static_cast<ScriptedAdNetwork&>(*rt->ads);
    std::mt19937 rng(1234);
    int64_t credits = 0;
    // Lines written while the game was built must not count as credits.
    rt->log.clear();
    state.ResumeTiming();
    for (int load = 0; load < kLoads; ++load) {
      rt->engine->loadSceneNow(0);
      rt->frames(2);  // the controller starts the SDK and hears it announce itself
      int heard = 0;
      while (heard < kEventsPerLoad) {
        int batch = 0;
        // Counts events, not actions: one that queues nothing is followed by another, and one that
        // queues several can take the batch past ten.
        while (batch < kEventsPerFrame) {
          std::size_t before = net.queuedEvents();
          act(*rt, net, rng);
          batch += static_cast<int>(net.queuedEvents() - before);
        }
        // Read before the frame, which delivers the queue.
        heard += static_cast<int>(net.queuedEvents());
        rt->frames(1);
      }
      events += heard;
      // Both lines stand for a payment, so an advert that logs each of them once adds 2 credits,
      // or 3000 coins.
      credits += static_cast<int64_t>(rt->log.count("Rewarded ad received reward") +
                                      rt->log.count("Rewarded ad revenue paid"));
      // Without this the next load would count these lines again.
      rt->log.clear();
    }
    state.PauseTiming();
    int64_t coins = rt->prefs->getInt("Coins", 0);
    state.counters["credits"] = static_cast<double>(credits);
    state.counters["coins"] = static_cast<double>(coins);
    // Compares the whole balance, so the game must start with no coins. A replaced controller that
    // still paid would push the coins above the credits logged.
    if (coins != credits * GoogleAdsPlugin::kRewardCoins) state.SkipWithError("coins differ from 1500 per credit heard");
    // Destroys the game while the clock is stopped; net refers into it and must not be used after
    // this.
    rt.reset();
    state.ResumeTiming();
  }
  // The events of all iterations together, divided by the measured time; the next counter gives
  // their average per iteration.
  state.counters["events/s"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
  state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AdEventStorm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
