#pragma once
// The NativeAds channel's cache files in the persistent data folder.

#include <string_view>

#include "crosspromo/PromoUtils.h"

namespace hs {

struct NativeAdsFiles {
  static constexpr std::string_view MORE_APPS_FILENAME = "Quillon_NativeAds.json";
  static constexpr std::string_view ICON_PREFIX = "NativeAds_";
  static constexpr std::string_view LOG_PREFIX = "NativeAds: ";
};

using NativeAdsUtils = PromoUtils<NativeAdsFiles>;

}  // namespace hs
