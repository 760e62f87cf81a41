/*
 * Getters refresh the static copy from the store and return it, with a missing key read as 0;
 * setters update the copy and the store together.
 */
#include "menus/GameData.h"

#include "menus/PrefKeys.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

// The copies start at 0 and follow whichever store was passed in last.
int32_t GameData::_metals = 0;
int32_t GameData::_coins = 0;
int32_t GameData::_gems = 0;

int32_t GameData::Metals(PreferencesStore& store) { return _metals = store.getInt(keys::Metals, 0); }
void GameData::setMetals(PreferencesStore& store, int32_t value) {
  _metals = value;
  store.setInt(keys::Metals, value);
}
int32_t GameData::Coins(PreferencesStore& store) { return _coins = store.getInt(keys::Coins, 0); }
void GameData::setCoins(PreferencesStore& store, int32_t value) {
  _coins = value;
  store.setInt(keys::Coins, value);
}
int32_t GameData::Gems(PreferencesStore& store) { return _gems = store.getInt(keys::Gems, 0); }
void GameData::setGems(PreferencesStore& store, int32_t value) {
  _gems = value;
  store.setInt(keys::Gems, value);
}

}  // namespace hs
