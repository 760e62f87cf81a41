/*
 * Checks the coin arithmetic and the stored game values on an in-memory preferences store, so no
 * engine is needed. Values are often written through one path and read through another, which
 * shows that the helpers keep no copy of their own.
 */
#include <gtest/gtest.h>

#include <limits>

#include "menus/CoinBalance.h"
#include "menus/GameData.h"
#include "menus/PrefKeys.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs::test {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(CoinBalance, SumsSaturateAtThe32BitLimits) {
  struct Case {
    int32_t balance;
    int64_t change;
    int32_t expected;
  };
  // The change is 64 bits wide: 5 plus 2^40 ends at kMax, where keeping the low 32 bits would give
  // 5. The last case shows that a full balance can still go down.
  for (const Case& c : {Case{0, 100, 100}, Case{500, -2000, -1500}, Case{kMax - 50, 100, kMax},
                        Case{kMax, 1500, kMax}, Case{kMin + 10, -100, kMin}, Case{5, int64_t(1) << 40, kMax},
                        Case{kMax, -1, kMax - 1}}) {
    EXPECT_EQ(saturatingAdd(c.balance, c.change), c.expected) << c.balance << " + " << c.change;
  }
}

TEST(CoinBalance, ReadsTheStoreAtTheMomentOfTheChange) {
  Log log;
  log.setEcho(false);
  auto store = PreferencesStore::inMemory(log);
  EXPECT_EQ(changeCoins(*store, 100), 100);
  store->setInt(keys::Coins, 1600);  // someone else paid in meanwhile
  // 1600 - 1000 = 600. A balance remembered from the first call would give 100 - 1000 = -900.
  EXPECT_EQ(changeCoins(*store, -1000), 600);
  EXPECT_EQ(store->getInt(keys::Coins), 600);
}

TEST(GameData, ReadsAfreshAndWritesAtOnce) {
  Log log;
  log.setEcho(false);
  auto store = PreferencesStore::inMemory(log);
  EXPECT_EQ(GameData::Coins(*store), 0);
  store->setInt(keys::Coins, 250);
  EXPECT_EQ(GameData::Coins(*store), 250);
  GameData::setGems(*store, -3);
  // Negative amounts are stored as they are, with no floor at zero.
  EXPECT_EQ(store->getInt(keys::Gems), -3);
  GameData::setMetals(*store, 9);
  EXPECT_EQ(GameData::Metals(*store), 9);
  EXPECT_FALSE(store->hasKey(keys::Coins) == false);
}

TEST(PrefKeys, VehicleKeysAreThePrefixAndTheIndex) {
  EXPECT_EQ(keys::vehicle(3), "Vehicle3");
  EXPECT_EQ(keys::vehicle(12), "Vehicle12");
}

}  // namespace
}  // namespace hs::test
