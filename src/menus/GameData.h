#pragma once
// The wallet: metals, coins and gems, each the in-memory copy of its stored key. Every read goes
// to the store (other components write "Coins" directly), every assignment is written at once.

#include <cstdint>

namespace hs {

class PreferencesStore;

class GameData {
public:
  GameData() = delete;

  static int32_t Metals(PreferencesStore& store);
  static void setMetals(PreferencesStore& store, int32_t value);
  static int32_t Coins(PreferencesStore& store);
  static void setCoins(PreferencesStore& store, int32_t value);
  static int32_t Gems(PreferencesStore& store);
  static void setGems(PreferencesStore& store, int32_t value);

private:
  static int32_t _metals;
  static int32_t _coins;
  static int32_t _gems;
};

}  // namespace hs
