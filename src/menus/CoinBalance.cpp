/*
 * Coin changes are summed in 64 bits and cut back to the 32-bit range before they are stored.
 */
#include "menus/CoinBalance.h"

#include <algorithm>
#include <limits>

#include "menus/PrefKeys.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

int32_t saturatingAdd(int32_t balance, int64_t change) {
  // Bounding the change first keeps the 64-bit sum itself from overflowing, however large the
  // change is.
  int64_t sum = static_cast<int64_t>(balance) + std::clamp<int64_t>(change, std::numeric_limits<int32_t>::min() * 2LL,
                                                                    std::numeric_limits<int32_t>::max() * 2LL);
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t changeCoins(PreferencesStore& store, int64_t change) {
  int32_t now = saturatingAdd(store.getInt(keys::Coins, 0), change);
  store.setInt(keys::Coins, now);
  return now;
}

}  // namespace hs
