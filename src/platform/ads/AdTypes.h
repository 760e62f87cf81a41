#pragma once
// What passes between the game and the ad network: formats, screen positions, the information
// every event carries, and error codes with the symbolic names that go into log lines.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hs {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec };
inline constexpr AdFormat kAllAdFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner,
                                             AdFormat::MRec};

// "interstitial", "rewarded", "banner", "mrec": the words scenarios and logs use.
std::string_view adFormatName(AdFormat format);
std::optional<AdFormat> parseAdFormat(std::string_view name);
inline bool isFullScreen(AdFormat f) { return f == AdFormat::Interstitial || f == AdFormat::Rewarded; }

enum class AdPosition { TopCenter, BottomLeft };

enum class AdErrorCode : int32_t {
  NoFill = 204,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NoNetwork = -1009,
  AdLoadFailed = -5001,
  AdDisplayFailed = -4205,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
  InvalidAdUnitId = -5603,
  Unspecified = -1,
};

// The symbolic name of the code ("NO_FILL"); an unknown number reads "UNSPECIFIED".
std::string_view adErrorCodeName(AdErrorCode code);
std::optional<AdErrorCode> parseAdErrorCode(std::string_view name);

// Which advert an event is about. `impression` numbers every advert put on screen, so a listener
// can tell the advert it asked for from one shown later.
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;
  std::string creativeId;
  double revenue = 0.0;  // in dollars, for revenue reports
  uint64_t impression = 0;
};

struct AdErrorInfo {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

struct AdReward {
  std::string label;
  int32_t amount = 0;
};

struct SdkConfiguration {
  std::string countryCode;
};

}  // namespace hs
