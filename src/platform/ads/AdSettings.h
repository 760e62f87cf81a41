#pragma once
// The advert settings of content/settings.json ("ads"): the SDK key, the ad unit id of every
// placement, and how the simulated network behaves on the desktop. Forms are checked when they
// are read: a malformed key or id is refused with one log line and left empty, and the network
// then turns down every request made with it.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ads/AdTypes.h"

namespace hs {

class Log;

// How the simulated network fills and reports; real-looking defaults for normal play.
struct AdSimulation {
  double initSeconds = 0.4;
  double fillRate = 0.8;            // share of loads that fill
  double loadSecondsMin = 0.3;      // latency of a load, fill or failure
  double loadSecondsMax = 1.8;
  double timeoutShare = 0.2;        // of failed loads, how many time out (the rest: no fill, some errors)
  double networkErrorShare = 0.1;
  double displayFailRate = 0.03;    // of shows
  double clickRate = 0.04;          // of adverts on screen
  double revenueReportRate = 0.95;  // of impressions
  double revenueMin = 0.002;
  double revenueMax = 0.03;
  double bannerRefreshSeconds = 30.0;
  double closeAfterSeconds = 3.0;   // the close control of an interstitial appears after this
  double rewardSeconds = 5.0;       // a rewarded advert pays after this much watching
  double unattendedSeconds = 6.0;   // without a window, an advert closes itself after this
};

struct AdSettings {
  std::string sdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;        // the main banner
  std::string secondBannerAdUnitId;  // the second banner placement's own
  std::string mrecAdUnitId;          // the main medium rectangle
  std::string secondMrecAdUnitId;
  AdSimulation simulation;

  static bool validSdkKey(const std::string& key);
  static bool validAdUnitId(const std::string& id);

  // Reads the "ads" object of the settings file; every malformed value is logged and refused.
  static AdSettings load(const std::filesystem::path& settingsFile, Log& log);
  static AdSettings parse(const nlohmann::json& ads, Log& log);

  // The format each configured id belongs to (refused ids are left out).
  std::vector<std::pair<std::string, AdFormat>> units() const;
  // An id by the name of its setting ("mrecAdUnitId"); empty for any other name.
  std::string idNamed(const std::string& name) const;
};

}  // namespace hs
