#pragma once
// The one way the game changes the coin balance: read it now, apply the change, write it at
// once. Never write back a balance read earlier: another component may have paid in since.

#include <cstdint>

namespace hs {

class PreferencesStore;

// A sum past the 32-bit range stops at the limit instead of wrapping round.
int32_t saturatingAdd(int32_t balance, int64_t change);

// Applies the change to the stored "Coins" and returns the new balance.
int32_t changeCoins(PreferencesStore& store, int64_t change);

}  // namespace hs
