/*
 * Checks how the ad settings are read from JSON and how the simulated network answers loads. The
 * settings tests start from the shipped values and spoil one of them, so the line logged can come
 * from that field alone. The network tests send repeated loads through loadRepeatedly, which
 * advances a hand-driven clock and sums up fills, failures and waits in an Outcome. No real time
 * passes, so a wait of seconds is just a number of steps.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/AdsFixture.h"
#include "platform/ads/AdSettings.h"
#include "ads/smartbannerScript.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace hs::test {
namespace {

// Reads the game's own settings file, so a bad edit to its ads section fails here too.
nlohmann::json shipped() {
  std::ifstream in(contentDir() / "settings.json");
  return nlohmann::json::parse(in)["ads"];
}

TEST(AdSettings, TheShippedSettingsAreWellFormedAndDistinct) {
  Log log;
  log.setEcho(false);
  AdSettings s = AdSettings::parse(shipped(), log);
  // An empty log is the proof that nothing was refused, as each refusal writes a line.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(s.sdkKey.size(), 86u);
  EXPECT_EQ(s.units().size(), 6u);
  EXPECT_NE(s.interstitialAdUnitId, s.rewardedAdUnitId);
  EXPECT_NE(s.bannerAdUnitId, s.secondBannerAdUnitId);
  EXPECT_NE(s.mrecAdUnitId, s.secondMrecAdUnitId);
}

TEST(AdSettings, AMalformedValueIsRefusedWithAClearLine) {
  struct Case {
    const char* field;
    nlohmann::json value;
    std::string line;
  };
  // The key fails once for its length and once for a character outside the set at the right
  // length; the ids fail for capitals, for 15 digits and for a JSON number, which reads as empty
  // text. The last value is well formed but repeats the interstitial id, and the rewarded one is
  // the one dropped.
  const Case cases[] = {
      {"sdkKey", std::string(85, 'a'),
       "Ad settings: \"sdkKey\" must be 86 letters, digits, '-' or '_' (it has 85 characters); refused, adverts are off"},
      {"sdkKey", std::string(85, 'a') + "!",
       "Ad settings: \"sdkKey\" must be 86 letters, digits, '-' or '_' (it has 86 characters); refused, adverts are off"},
      {"bannerAdUnitId", "04DBA41ECCCC3FC1",
       "Ad settings: \"bannerAdUnitId\" must be 16 lowercase hexadecimal digits, not '04DBA41ECCCC3FC1'; refused, "
       "that placement stays empty"},
      {"mrecAdUnitId", "c48bbf33feff924",
       "Ad settings: \"mrecAdUnitId\" must be 16 lowercase hexadecimal digits, not 'c48bbf33feff924'; refused, that "
       "placement stays empty"},
      {"rewardedAdUnitId", 12345,
       "Ad settings: \"rewardedAdUnitId\" must be 16 lowercase hexadecimal digits, not ''; refused, that placement "
       "stays empty"},
      {"rewardedAdUnitId", "f16947ccf25ec84d",
       "Ad settings: \"interstitialAdUnitId\" and \"rewardedAdUnitId\" must differ; \"rewardedAdUnitId\" refused"},
  };
  for (const Case& c : cases) {
    Log log;
    log.setEcho(false);
    nlohmann::json ads = shipped();
    ads[c.field] = c.value;
    AdSettings s = AdSettings::parse(ads, log);
    // Exactly one line: a single bad value must not set off further complaints about the others.
    ASSERT_EQ(log.lines().size(), 1u) << c.line;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, c.line);
    // The refused value must come out empty, so later code cannot use it. The key is not an ad
    // unit and is checked through its own member.
    EXPECT_TRUE(s.idNamed(c.field).empty() && (std::string(c.field) != "sdkKey" || s.sdkKey.empty()));
  }
}

TEST(AdSettings, ASimulationNumberOutOfRangeKeepsItsDefault) {
  Log log;
  log.setEcho(false);
  nlohmann::json ads = shipped();
  ads["simulation"]["fillRate"] = 1.5;
  AdSettings s = AdSettings::parse(ads, log);
  // Compared with a freshly built AdSimulation, so the test holds if the default is changed.
  EXPECT_EQ(s.simulation.fillRate, AdSimulation{}.fillRate);
  EXPECT_TRUE(log.contains("Ad settings: simulation \"fillRate\" must be a number from 0 to 1; the default stays"));
}

// With a refused key the network starts nothing and every placement's request fails plainly.
TEST(AdSettings, ARefusedKeyLeavesTheNetworkUnstarted) {
  Log log;
  log.setEcho(false);
  nlohmann::json ads = shipped();
  ads["sdkKey"] = "short";
  ScriptedAdNetwork net(log, AdSettings::parse(ads, log));
  // The key comes from the parsed settings, where the refusal has already emptied it, so the
  // network is tested with what the game would pass on.
  net.setSdkKey(net.settings().sdkKey);
  net.initialize();
  EXPECT_TRUE(log.contains("Ad network: refused an SDK key that is not 86 letters, digits, '-' or '_'"));
  EXPECT_TRUE(log.contains("Ad network: cannot initialise without a valid SDK key"));
  EXPECT_FALSE(net.isInitialized());
}

// The desktop network: "--ads off" never fills, "--ads always" fills at once, and normal play
// fills most loads within a second or two, the same way for the same seed.
struct Outcome {
  int filled = 0;
  std::vector<std::string> failures;
  double slowest = 0.0;  // the longest wait for a fill
};

// Runs the loads one after another, each answered before the next is sent. The component added
// here serves as the owner of the subscriptions. The handlers write to locals of this call, and
// the network that raises the events is local as well.
Outcome loadRepeatedly(AdsFixture& f, SimulatedAdNetwork::Fill fill, uint64_t seed, int loads) {
  SimulatedAdNetwork net(f.rt().log, f.ids(), seed, fill);
  auto* owner = f.add<smartbannerScript>();
  Outcome o;
  bool done = false;
  net.interstitialEvents().loaded.subscribe(*owner, [&](const std::string&, const AdInfo&) {
    ++o.filled;
    done = true;
  });
  net.interstitialEvents().loadFailed.subscribe(*owner, [&](const std::string&, const AdErrorInfo& e) {
    o.failures.emplace_back(adErrorCodeName(e.code));
    done = true;
  });
  for (int i = 0; i < loads; ++i) {
    done = false;
    int before = o.filled;
    net.loadInterstitial(f.ids().interstitialAdUnitId);
    double waited = 0.0;
    // Steps of 0.1 seconds. The limit of 60 ends the loop when no answer comes, and the check
    // after it then fails the test instead of hanging it.
    while (!done && waited < 60.0) {
      net.deliverPlatformEvents(f.engine(), 0.1f);
      waited += 0.1;
    }
    EXPECT_TRUE(done);
    // A failed load does not count here, so slowest speaks of fills alone.
    if (o.filled > before) o.slowest = std::max(o.slowest, waited);
    // A filled advert waits to be shown; showing and closing it frees the unit for the next load.
    if (net.isInterstitialReady(f.ids().interstitialAdUnitId)) {
      net.showInterstitial(f.ids().interstitialAdUnitId);
      net.closeFullScreen();
      net.deliverPlatformEvents(f.engine(), 0.0f);
    }
  }
  return o;
}

TEST(SimulatedAdNetwork, OffNeverFillsAndAlwaysFillsAtOnce) {
  AdsFixture f;
  Outcome off = loadRepeatedly(f, SimulatedAdNetwork::Fill::Never, 7, 10);
  EXPECT_EQ(off.filled, 0);
  // Never filling still means an answer: each of the ten loads fails, none is left open.
  EXPECT_EQ(off.failures, std::vector<std::string>(10, "NO_FILL"));
  Outcome always = loadRepeatedly(f, SimulatedAdNetwork::Fill::Always, 7, 10);
  EXPECT_EQ(always.filled, 10);
  EXPECT_NEAR(always.slowest, 0.1, 1e-6);  // the first frame after the request
}

TEST(SimulatedAdNetwork, NormalPlayFillsMostLoadsSoonAndTheSeedDecides) {
  AdsFixture f;
  Outcome a = loadRepeatedly(f, SimulatedAdNetwork::Fill::Normal, 11, 100);
  // A second network built with the same seed has to repeat the first one's fills and its failures
  // in the same order.
  Outcome b = loadRepeatedly(f, SimulatedAdNetwork::Fill::Normal, 11, 100);
  EXPECT_EQ(a.filled, b.filled);
  EXPECT_EQ(a.failures, b.failures);
  EXPECT_GE(a.filled, 70);
  // Under 100, so normal play must also produce some failures; with none, the loop over the codes
  // below would check nothing.
  EXPECT_LT(a.filled, 100);
  EXPECT_LE(a.slowest, 2.0);
  for (const std::string& code : a.failures)
    EXPECT_TRUE(code == "NO_FILL" || code == "NETWORK_TIMEOUT" || code == "NETWORK_ERROR") << code;
}

}  // namespace
}  // namespace hs::test
