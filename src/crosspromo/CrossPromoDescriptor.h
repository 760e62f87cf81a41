#pragma once
// A parsed promotion list: its version and the apps in document order. An app's position in
// Items is its index everywhere (cache file names, the shown app).

#include <cstdint>
#include <vector>

#include "crosspromo/AppItem.h"

namespace hs {

struct CrossPromoDescriptor {
  int32_t AppsCount = 0;
  int32_t Version = 0;
  std::vector<AppItem> Items;
};

}  // namespace hs
