/*
 * Translates ad formats and error codes to and from text by scanning two constant tables. The same
 * table serves both directions, so a listed name parses back to the value it came from, and an
 * enumerator without a row prints as the fallback text.
 */
#include "platform/ads/AdTypes.h"

#include <array>
#include <utility>

namespace hs {

namespace {
constexpr std::array<std::pair<AdFormat, std::string_view>, 4> kFormatNames{{
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::Banner, "banner"},
    {AdFormat::MRec, "mrec"},
}};
constexpr std::array<std::pair<AdErrorCode, std::string_view>, 10> kErrorNames{{
    {AdErrorCode::NoFill, "NO_FILL"},
    {AdErrorCode::NetworkError, "NETWORK_ERROR"},
    {AdErrorCode::NetworkTimeout, "NETWORK_TIMEOUT"},
    {AdErrorCode::NoNetwork, "NO_NETWORK"},
    {AdErrorCode::AdLoadFailed, "AD_LOAD_FAILED"},
    {AdErrorCode::AdDisplayFailed, "AD_DISPLAY_FAILED"},
    {AdErrorCode::FullscreenAdAlreadyShowing, "FULLSCREEN_AD_ALREADY_SHOWING"},
    {AdErrorCode::FullscreenAdNotReady, "FULLSCREEN_AD_NOT_READY"},
    {AdErrorCode::InvalidAdUnitId, "INVALID_AD_UNIT_ID"},
    {AdErrorCode::Unspecified, "UNSPECIFIED"},
}};
}  // namespace

std::string_view adFormatName(AdFormat format) {
  for (const auto& [f, name] : kFormatNames)
    if (f == format) return name;
  // Not a row of the table, so parseAdFormat() rejects this word.
  return "unknown";
}

// The match is exact and case-sensitive: "Banner" gives nullopt.
std::optional<AdFormat> parseAdFormat(std::string_view name) {
  for (const auto& [f, n] : kFormatNames)
    if (n == name) return f;
  return std::nullopt;
}

std::string_view adErrorCodeName(AdErrorCode code) {
  for (const auto& [c, name] : kErrorNames)
    if (c == code) return name;
  // Same text as the row for Unspecified, so an unlisted number parses back as -1 and its own
  // value is lost.
  return "UNSPECIFIED";
}

std::optional<AdErrorCode> parseAdErrorCode(std::string_view name) {
  for (const auto& [c, n] : kErrorNames)
    if (n == name) return c;
  return std::nullopt;
}

}  // namespace hs
