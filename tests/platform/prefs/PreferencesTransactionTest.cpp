/*
 * Checks that writes grouped in a transaction reach the disk together or not at all, and that
 * memory follows the same rule except when the disk refuses a group. A sample purchase with a
 * nested group calls back at four numbered points, which lets one test kill the process at each of
 * them and another count the commits. The remaining tests throw from inside groups and fill the
 * disk. What was really saved is read through onDisk, apart from the store's own getters.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

#include "TempDir.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/PrefsDatabase.h"
#include "support/PrefsOnDisk.h"

namespace hs {

namespace {

namespace fs = std::filesystem;
using test::errorLines;
using test::onDisk;
using test::TempDir;

struct PreferencesTransactionTest : ::testing::Test {
  PreferencesTransactionTest() { log.setEcho(false); }
  Log log;
  TempDir dir;
  fs::path file = dir / "prefs.db";
};

// A purchase: the bull and its price, with a nested claim joining in.
void purchase(PreferencesStore& store, const std::function<void(int)>& at) {
  store.transaction([&] {
    store.setInt("Vehicle1", 1);
    at(1);
    store.setInt("Coins", store.getInt("Coins") - 2000);
    // The inner group ends before point 3, so a kill there shows that its end alone saves nothing.
    // Point 4 lies after the outer group has returned.
    store.transaction([&] {
      store.setInt("Video2Count", 2);
      at(2);
    });
    at(3);
  });
  at(4);
}

TEST_F(PreferencesTransactionTest, AKillAnywhereInsideLeavesTheStateBeforeAndAfterReturningTheStateAfter) {
  struct Case {
    int killAt;
    const char* expected;
  };
  // Points 1 to 3 fall before the outer commit and leave 5000 untouched; at point 4 the price is
  // paid, 5000 - 2000 = 3000, and both other keys exist.
  const Case cases[] = {
      {1, "Coins=5000 Vehicle1=- Video2Count=-"},
      {2, "Coins=5000 Vehicle1=- Video2Count=-"},
      {3, "Coins=5000 Vehicle1=- Video2Count=-"},
      {4, "Coins=3000 Vehicle1=1 Video2Count=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.killAt);
    TempDir caseDir;
    const fs::path db = caseDir / "prefs.db";
    // The temporary store is destroyed at the end of this statement, before the fork; an SQLite
    // connection must not be carried into a child process.
    PreferencesStore::open(db, log)->setInt("Coins", 5000);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      Log childLog;
      childLog.setEcho(false);
      auto store = PreferencesStore::open(db, childLog);
      purchase(*store, [&](int point) {
        // Reads inside see the pending values.
        if (point == 2 && (store->getInt("Coins") != 3000 || store->getInt("Vehicle1") != 1)) _exit(3);
        if (point == c.killAt) kill(getpid(), SIGKILL);
      });
      _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit codes 2 (no kill happened) and 3 (wrong pending values) both end up here as a failure
    // with the status printed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    EXPECT_EQ(onDisk(db, {"Coins", "Vehicle1", "Video2Count"}), c.expected);
  }
}

TEST_F(PreferencesTransactionTest, OneCommitForTheWholeGroupAndMemoryAgreesWithDisk) {
  auto store = PreferencesStore::open(file, log);
  store->setInt("Coins", 5000);
  // Created after the 5000 is written, so the expected count of 1 stands for the purchase alone.
  test::PrefsCommits commits(*store);
  purchase(*store, [](int) {});
  EXPECT_EQ(commits.count(), 1);
  EXPECT_EQ(onDisk(file, {"Coins", "Vehicle1", "Video2Count"}), "Coins=3000 Vehicle1=1 Video2Count=2");
  EXPECT_EQ(store->getInt("Coins"), 3000);
  EXPECT_FALSE(store->savePending());
  // A group without writes must not add a commit; the count below stays at 1.
  store->transaction([] {});
  EXPECT_EQ(commits.count(), 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTransactionTest, ChangesThatThrowAreUndoneInMemoryAndNeverReachTheDisk) {
  auto store = PreferencesStore::open(file, log);
  store->setInt("Coins", 5000);
  // The exception has to come out of transaction unchanged, after the writes have been undone.
  EXPECT_THROW(store->transaction([&] {
    store->setInt("Coins", 3000);
    store->setInt("Vehicle1", 1);
    throw std::runtime_error("no");
  }),
               std::runtime_error);
  EXPECT_EQ(store->getInt("Coins"), 5000);
  EXPECT_FALSE(store->hasKey("Vehicle1"));

  // An inner group that throws takes only its own writes back; the outer one commits the rest.
  store->transaction([&] {
    store->setInt("Coins", 4000);
    try {
      store->transaction([&] {
        store->setInt("Coins", 1);
        store->setInt("Gems", 9);
        throw std::runtime_error("inner");
      });
    } catch (const std::runtime_error&) {
    }
    store->setInt("Metals", 2);
  });
  EXPECT_EQ(store->getInt("Coins"), 4000);
  EXPECT_FALSE(store->hasKey("Gems"));
  // Coins is 4000, the outer value, not the inner 1. Vehicle1 is still absent, which also covers
  // the first group that threw.
  EXPECT_EQ(onDisk(file, {"Coins", "Gems", "Metals", "Vehicle1"}), "Coins=4000 Gems=- Metals=2 Vehicle1=-");
}

// A full disk, made by capping the file at the pages it has: the group that needs one more page
// is refused whole, the game plays on with it in memory, and it is saved once there is room.
TEST_F(PreferencesTransactionTest, AGroupTheDiskRefusesIsKeptWholeInMemoryAndSavedLater) {
  auto store = PreferencesStore::open(file, log);
  store->setInt("Coins", 5000);
  sqlite3* db = PrefsTestAccess::handle(*store);
  // The page limit belongs to a connection, so it has to be set through the store's own handle.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA max_page_count = 2", nullptr, nullptr, nullptr), SQLITE_OK);
  store->transaction([&] {
    store->setInt("Coins", 3000);
    store->setString("Bull", std::string(20000, 'b'));  // needs pages the disk no longer has
  });
  EXPECT_EQ(store->getInt("Coins"), 3000);
  EXPECT_TRUE(store->savePending());
  EXPECT_EQ(onDisk(file, {"Coins", "Bull"}), "Coins=5000 Bull=-");
  // A later small write does not get saved ahead of the refused group: the disk still shows
  // neither change.
  store->setInt("Gems", 1);
  EXPECT_EQ(onDisk(file, {"Coins", "Gems"}), "Coins=5000 Gems=-");
  const std::string line = "Preferences: cannot save to " + file.string() +
                           " (database or disk is full); playing on with the values in memory and trying "
                           "again on later writes";
  // Two writes have failed by now, but the error is logged once.
  EXPECT_EQ(errorLines(log), std::vector<std::string>{line});
  EXPECT_EQ(store->takeNotices(),
            std::vector<std::string>{"Cannot save progress (database or disk is full); retrying"});
  // Taking the notices empties the list, so each is handed out a single time.
  EXPECT_TRUE(store->takeNotices().empty());

  ASSERT_EQ(sqlite3_exec(db, "PRAGMA max_page_count = 100000", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_TRUE(store->retrySave());
  EXPECT_FALSE(store->savePending());
  // The retry saves the refused group and the later Gems write together.
  EXPECT_EQ(onDisk(file, {"Coins", "Gems"}), "Coins=3000 Gems=1");
  EXPECT_EQ(store->takeNotices(), std::vector<std::string>{"Progress saved again"});
  EXPECT_TRUE(log.contains("Preferences: saved to " + file.string() + " again"));
  // Closes the store first, so the long string is read back from the file by a new one.
  store.reset();
  EXPECT_EQ(PreferencesStore::open(file, log)->getString("Bull").size(), 20000u);
  EXPECT_EQ(errorLines(log).size(), 1u);
}

}  // namespace
}  // namespace hs
