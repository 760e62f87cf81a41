#pragma once
// The SelfCrossPromo channel's cache files in the persistent data folder.

#include <string_view>

#include "crosspromo/PromoUtils.h"

namespace hs {

struct SelfCrossPromoFiles {
  static constexpr std::string_view MORE_APPS_FILENAME = "Quillon_SelfCrossPromo.json";
  static constexpr std::string_view ICON_PREFIX = "SelfCrossPromo_";
  static constexpr std::string_view LOG_PREFIX = "SelfCrossPromo: ";
};

using SelfCrossPromoUtils = PromoUtils<SelfCrossPromoFiles>;

}  // namespace hs
