/*
 * Checks that a preferences store returns each value under the kind it was written with, first in
 * memory, then from a database file that is closed and reopened, then after the writing process is
 * killed. One sample writer and one table of expected reads serve both the memory and the file
 * store, so the two must behave alike. The fixture gives each test its own folder and log, and the
 * tests end by requiring that log to be empty.
 */
#include "platform/prefs/PreferencesStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <variant>

#include "TempDir.h"

namespace hs {
namespace {

using test::TempDir;

// Members are built in order, so dir has to stay declared before file, whose path is made from it.
// Stores are locals of the test bodies and are therefore destroyed before the log and the folder.
struct Fixture : ::testing::Test {
  Fixture() { log.setEcho(false); }
  Log log;
  TempDir dir;
  std::filesystem::path file = dir / "prefs.db";
};

using PreferencesStoreTest = Fixture;

// The kind held by def picks the getter. The result is wrapped in a PrefsValue again, so comparing
// it checks the kind as well as the value: an int 0 does not equal a float 0.
PrefsValue read(const PreferencesStore& store, const std::string& key, const PrefsValue& def) {
  if (const auto* i = std::get_if<int32_t>(&def)) return store.getInt(key, *i);
  if (const auto* f = std::get_if<float>(&def)) return store.getFloat(key, *f);
  return store.getString(key, std::get<std::string>(def));
}

void writeSample(PreferencesStore& store) {
  store.setInt("Coins", 1500);
  store.setInt("coins", -7);
  store.setFloat("MusicVolume", 0.25f);
  store.setString("Reward_Claim_Datetime", "5/1/2024 10:00:00 AM");
  store.setInt("Mode", 1);
  store.setString("Mode", "text now");  // replaces the kind as well as the value
  store.setString("Empty", "");
}

// The reader's kind is the kind of its default.
void expectSample(const PreferencesStore& store) {
  struct Case {
    const char* key;
    PrefsValue def;
    PrefsValue expected;
    bool present;
  };
  // A key read as the wrong kind gives the caller's default yet still counts as present: "Coins"
  // holds 1500, read with 2.5f it yields 2.5f, and hasKey stays true. An empty string is a stored
  // value, so "Empty" gives "" and not "d".
  const Case cases[] = {
      {"Coins", int32_t{5}, int32_t{1500}, true},
      {"coins", int32_t{5}, int32_t{-7}, true},
      {"COINS", int32_t{5}, int32_t{5}, false},
      {"Coins", 2.5f, 2.5f, true},
      {"Coins", std::string("d"), std::string("d"), true},
      {"MusicVolume", 1.0f, 0.25f, true},
      {"MusicVolume", int32_t{9}, int32_t{9}, true},
      {"Reward_Claim_Datetime", std::string(), std::string("5/1/2024 10:00:00 AM"), true},
      {"Reward_Claim_Datetime", int32_t{0}, int32_t{0}, true},
      {"Mode", std::string(), std::string("text now"), true},
      {"Mode", int32_t{3}, int32_t{3}, true},
      {"Empty", std::string("d"), std::string(), true},
      {"Absent", int32_t{2}, int32_t{2}, false},
      {"Absent", 1.0f, 1.0f, false},
      {"Absent", std::string("d"), std::string("d"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.key << " read as kind " << c.def.index());
    EXPECT_EQ(read(store, c.key, c.def), c.expected);
    EXPECT_EQ(store.hasKey(c.key), c.present);
  }
  EXPECT_EQ(store.getInt("Absent"), 0);
  EXPECT_EQ(store.getFloat("Absent"), 0.0f);
  EXPECT_EQ(store.getString("Absent"), "");
  // The order is by byte value, which puts capitals before small letters and "coins" last. "Mode"
  // was written twice but is listed once.
  EXPECT_EQ(store.keys(),
            (std::vector<std::string>{"Coins", "Empty", "Mode", "MusicVolume", "Reward_Claim_Datetime", "coins"}));
}

TEST_F(PreferencesStoreTest, KindsDefaultsAndWrongKindHoldInMemoryAndAfterReopening) {
  {
    auto memory = PreferencesStore::inMemory(log);
    writeSample(*memory);
    expectSample(*memory);
    EXPECT_FALSE(memory->persistent());
  }
  {
    // The inner block closes this store before the file is opened again, so the second round of
    // reads has to come from disk.
    auto store = PreferencesStore::open(file, log);
    ASSERT_TRUE(store->persistent());
    writeSample(*store);
    expectSample(*store);
  }
  auto reopened = PreferencesStore::open(file, log);
  expectSample(*reopened);
  // Wrong-kind and absent reads are ordinary events: none of them may have logged a line.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesStoreTest, ExtremeValuesSurviveClosingAndReopening) {
  // The literal is split because a hex escape takes in every hex digit after it, and the "e" would
  // become part of \x9f. The explicit length, sizeof less the closing nul, keeps the nul in the
  // middle and the text behind it.
  const char raw[] = "Gr\xc3\xb6\xc3\x9f" "e\0after nul";
  const std::string text(raw, sizeof raw - 1);
  const std::string longText(10000, 'x');
  const float denormal = std::numeric_limits<float>::denorm_min();
  {
    // Neither "nested" nor "folders" exists yet, so open has to create the whole path.
    auto store = PreferencesStore::open(dir / "nested" / "folders" / "prefs.db", log);
    store->setInt("Min", std::numeric_limits<int32_t>::min());
    store->setInt("Max", std::numeric_limits<int32_t>::max());
    store->setFloat("Inf", -std::numeric_limits<float>::infinity());
    store->setFloat("NegZero", -0.0f);
    store->setFloat("NaN", std::numeric_limits<float>::quiet_NaN());
    store->setFloat("Denormal", denormal);
    store->setFloat("Third", 1.0f / 3.0f);
    store->setString("Text", text);
    store->setString("Long", longText);
    store->setString("", "empty key");
  }
  auto store = PreferencesStore::open(dir / "nested" / "folders" / "prefs.db", log);
  EXPECT_EQ(store->getInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->getInt("Max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->getFloat("Inf"), -std::numeric_limits<float>::infinity());
  // -0.0f equals 0.0f, so only the sign bit tells them apart. The default of 1.0f makes a lost key
  // fail here too.
  EXPECT_TRUE(std::signbit(store->getFloat("NegZero", 1.0f)));
  // NaN equals nothing, itself included, so it needs isnan in place of EXPECT_EQ.
  EXPECT_TRUE(std::isnan(store->getFloat("NaN")));
  EXPECT_EQ(store->getFloat("Denormal"), denormal);
  EXPECT_EQ(store->getFloat("Third"), 1.0f / 3.0f);
  EXPECT_EQ(store->getString("Text"), text);
  EXPECT_EQ(store->getString("Long"), longText);
  EXPECT_EQ(store->getString(""), "empty key");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesStoreTest, EveryWriteSurvivesAKillRightAfterItReturns) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The child opens its own log and store after the fork, so no database connection is shared
    // between the two processes.
    Log childLog;
    childLog.setEcho(false);
    auto store = PreferencesStore::open(file, childLog);
    // A store that only lives in memory would make the kill prove nothing, so the child exits
    // early and the parent's signal check fails.
    if (!store->persistent()) _exit(1);
    // Fifty separate writes to one key; only the last, 5000, may be found afterwards.
    for (int32_t coins = 100; coins <= 5000; coins += 100) store->setInt("Coins", coins);
    for (int bull = 1; bull <= 8; ++bull) store->setInt("Vehicle" + std::to_string(bull), 1);
    store->setFloat("MusicVolume", 0.5f);
    store->setString("RandomReward", "6/2/2024 8:15:00 PM");
    store->setInt("LevelsUnlocked", 14);
    // SIGKILL cannot be caught, so no destructor runs and the store is never closed. The _exit
    // after it is reached only if kill fails, and keeps the child from running on into the test
    // runner.
    kill(getpid(), SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  // The writes live only in the write-ahead log, so reopening has to replay it.
  ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));

  auto store = PreferencesStore::open(file, log);
  EXPECT_EQ(store->getInt("Coins"), 5000);
  for (int bull = 1; bull <= 8; ++bull) EXPECT_EQ(store->getInt("Vehicle" + std::to_string(bull)), 1) << bull;
  EXPECT_EQ(store->getFloat("MusicVolume"), 0.5f);
  EXPECT_EQ(store->getString("RandomReward"), "6/2/2024 8:15:00 PM");
  EXPECT_EQ(store->getInt("LevelsUnlocked"), 14);
  // Coins, eight Vehicle keys, MusicVolume, RandomReward and LevelsUnlocked make 12.
  EXPECT_EQ(store->keys().size(), 12u);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace hs
