/*
 * Puts a preferences store in front of damaged files, misplaced folders and pipes, broken logs,
 * locks and folders it cannot write to, and checks that it goes on working and says so in the log.
 * The tests share a pattern: prepare the obstacle, open the store, compare the error lines word
 * for word where possible, then close and reopen to see what reached the disk. Closing matters, so
 * stores live in inner scopes, in temporaries or are reset before the next open. Counting the
 * error lines again at the end shows that a problem is reported once and not repeated.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "TempDir.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {
namespace {

namespace fs = std::filesystem;
using test::errorLines;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// The file path is built from dir, so dir has to be declared before it.
struct PreferencesRecoveryTest : ::testing::Test {
  PreferencesRecoveryTest() { log.setEcho(false); }
  Log log;
  TempDir dir;
  fs::path file = dir / "prefs.db";
};

// The fixed start value makes the bytes the same on each run, so a failure can be repeated. The
// top 8 bits of the 32-bit state become the next byte.
std::string garbage(std::size_t size) {
  std::string bytes(size, '\0');
  uint32_t x = 12345;
  for (char& c : bytes) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
  return bytes;
}

// Runs statements past the store, on a connection of its own. sqlite3_open allows the file to be
// missing and the first write creates it, which the foreign table case relies on.
void sqlite(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// For each kind of damage the old bytes must survive under the new name, the fresh store must
// start empty and take a value, and a second open must find that value without another error line.
TEST_F(PreferencesRecoveryTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* destSuffix;
    const char* reason;  // SQLite's words when they are ours to pin, else null
  };
  const Case cases[] = {
      {"garbage bytes", [](const fs::path& f) { writeBytes(f, garbage(5000)); }, ".damaged", "file is not a database"},
      {"garbage with a leftover log",
       [](const fs::path& f) {
         writeBytes(f, garbage(4096));
         writeBytes(f.string() + "-wal", garbage(900));
       },
       ".damaged", "file is not a database"},
      {"truncated database",
       [](const fs::path& f) {
         // The setup writes to a log of its own, so its lines cannot disturb the count taken from
         // caseLog.
         Log quiet;
         quiet.setEcho(false);
         {
           // The store is closed at the end of this block, before the file is cut. The 300 values
           // of 100 characters come to 30,000 bytes, so half the file is a real loss of content.
           auto store = PreferencesStore::open(f, quiet);
           for (int i = 0; i < 300; ++i) store->setString("Key" + std::to_string(i), std::string(100, 'v'));
         }
         fs::resize_file(f, fs::file_size(f) / 2);
       },
       ".damaged", nullptr},
      {"someone else's table",
       [](const fs::path& f) { sqlite(f, "CREATE TABLE prefs (name TEXT, amount INTEGER); INSERT INTO prefs VALUES ('a', 1)"); },
       ".damaged", "unexpected table layout"},
      {"earlier damaged file still there",
       [](const fs::path& f) {
         // With .damaged already taken, the next file goes to .damaged.1 and the earlier one is
         // not overwritten.
         writeBytes(f.string() + ".damaged", "first");
         writeBytes(f, garbage(300));
       },
       ".damaged.1", "file is not a database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    Log caseLog;
    caseLog.setEcho(false);
    const fs::path db = caseDir / "prefs.db";
    c.damage(db);
    // Read before the store is opened, because opening moves the file away.
    const std::string bytes = readBytes(db);
    const bool hadLog = fs::exists(db.string() + "-wal");
    const std::string logBytes = hadLog ? readBytes(db.string() + "-wal") : "";
    const std::string dest = db.string() + c.destSuffix;

    {
      auto store = PreferencesStore::open(db, caseLog);
      EXPECT_TRUE(store->persistent());
      EXPECT_TRUE(store->keys().empty());
      store->setInt("Coins", 700);
    }
    const auto errors = errorLines(caseLog);
    ASSERT_EQ(errors.size(), 1u);
    const std::string head = "Preferences: " + db.string() + " is damaged (";
    const std::string tail = "); moved it to " + dest + " and started a fresh store";
    // Where SQLite chooses the words, the line is checked by its beginning and end, and must be
    // longer than the two together so that some reason stands between them.
    if (c.reason) {
      EXPECT_EQ(errors[0], head + c.reason + tail);
    } else {
      EXPECT_EQ(errors[0].rfind(head, 0), 0u) << errors[0];
      EXPECT_TRUE(errors[0].ends_with(tail)) << errors[0];
      EXPECT_GT(errors[0].size(), head.size() + tail.size()) << "no reason given";
    }
    EXPECT_EQ(readBytes(dest), bytes);
    if (hadLog) {
      EXPECT_EQ(readBytes(dest + "-wal"), logBytes);
    }

    auto reopened = PreferencesStore::open(db, caseLog);
    EXPECT_EQ(reopened->getInt("Coins"), 700);
    EXPECT_EQ(errorLines(caseLog).size(), 1u);
  }
}

// Whatever is in the way is renamed, not deleted, and its type and content are checked under the
// new name. A bad log costs less than a bad store file: the main file stays, so its 7 coins are
// still there.
TEST_F(PreferencesRecoveryTest, WhatStandsWhereTheStoreBelongsIsMovedAsideWithOneLine) {
  struct Case {
    const char* name;
    fs::path file;
    fs::path obstacle;
    std::function<void()> make;
    std::string line;
    int coinsKept;  // what the store still holds from before
  };
  const fs::path data = dir / "data";
  const fs::path wal = file.string() + "-wal";
  const std::vector<Case> cases = {
      {"a folder in place of the file", file, file,
       [&] {
         fs::create_directory(file);
         writeBytes(file / "inside", "kept");
       },
       file.string() + " is a folder, not a store file; moved it to " + file.string() +
           ".damaged and started a fresh store",
       0},
      {"a file in place of the folder", data / "prefs.db", data, [&] { writeBytes(data, "kept"); },
       data.string() + " is a file, not a folder; moved it to " + data.string() + ".damaged and started a fresh store",
       0},
      // Opening a pipe waits for a writer: the start would hang.
      {"a pipe in place of the file", file, file, [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       file.string() + " is a pipe, not a store file; moved it to " + file.string() + ".damaged and started a fresh store",
       0},
      {"a pipe in place of the log", file, wal,
       [&] {
         // The temporary store closes at the end of this statement, so the coins are in the main
         // file before a pipe takes the place of the log.
         PreferencesStore::open(file, log)->setInt("Coins", 7);
         fs::remove(wal);
         ASSERT_EQ(mkfifo(wal.c_str(), 0600), 0);
       },
       wal.string() + " is a pipe, not a file of the store; moved it to " + wal.string() + ".damaged", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    // Making the obstacle may itself open a store on this log, so the count starts after it.
    log.clear();
    // symlink_status looks at the entry without opening it, so a pipe does not block here.
    const fs::file_type obstacleType = fs::symlink_status(c.obstacle).type();
    {
      auto store = PreferencesStore::open(c.file, log);
      EXPECT_TRUE(store->persistent());
      EXPECT_EQ(errorLines(log), std::vector<std::string>{"Preferences: " + c.line});
      EXPECT_EQ(store->takeNotices().size(), 1u);
      EXPECT_EQ(store->getInt("Coins"), c.coinsKept);
      store->setInt("Coins", 5);
    }
    const fs::path kept = c.obstacle.string() + ".damaged";
    EXPECT_EQ(fs::symlink_status(kept).type(), obstacleType);
    // Reading a pipe would wait for a writer, so its type is all that is compared.
    if (obstacleType != fs::file_type::fifo) {
      EXPECT_EQ(readBytes(fs::is_directory(kept) ? kept / "inside" : kept), "kept");
    }
    EXPECT_EQ(PreferencesStore::open(c.file, log)->getInt("Coins"), 5);
    EXPECT_EQ(errorLines(log).size(), 1u);
    // The cases share one folder. What is left from this one, above all the .damaged name, would
    // change what the next one finds.
    for (const fs::path& p : {c.file, fs::path(c.file.string() + "-wal"), fs::path(c.file.string() + "-shm"), kept})
      fs::remove_all(p);
  }
}

// The log is set aside and the main file is used as it stands. Since this may lose the changes
// held in the log, a copy of the store is kept beside the log, and both must match the bytes from
// before the open.
TEST_F(PreferencesRecoveryTest, ALogThatCannotBeReplayedIsKeptBesideACopyAndTheStoredValuesStay) {
  const char header[] = "\x37\x7f\x06\x82" "\x00\x2d\xe2\x18" "\x00\x00\x10\x00";
  // The length is given because the header contains zero bytes, at which a plain string conversion
  // would stop. 12 bytes and 20 zeros make 32, so index 31 is the last byte.
  std::string sound = std::string(header, sizeof header - 1) + std::string(20, '\0');
  sound[31] = 1;  // a header SQLite could have written, but for its checksum
  struct Case {
    const char* name;
    std::string log;
    const char* why;
  };
  // The torn log keeps 20 of the 32 header bytes. The third has the full header and 100 more
  // bytes, so it gets past the length check and fails on the checksum.
  const Case cases[] = {
      {"garbage", garbage(900), "not a write-ahead log"},
      {"torn header", sound.substr(0, 20), "shorter than its header"},
      {"wrong checksum", sound + garbage(100), "header checksum does not match"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    Log caseLog;
    caseLog.setEcho(false);
    const fs::path db = caseDir / "prefs.db";
    // The store made here is closed at the end of the statement, so the bytes read next already
    // hold the coins.
    PreferencesStore::open(db, caseLog)->setInt("Coins", 700);
    const std::string bytes = readBytes(db);
    writeBytes(db.string() + "-wal", c.log);

    auto store = PreferencesStore::open(db, caseLog);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("Coins"), 700);
    EXPECT_EQ(errorLines(caseLog),
              std::vector<std::string>{"Preferences: the write-ahead log of " + db.string() + " cannot be replayed (" +
                                       c.why + "); kept it as " + db.string() +
                                       ".damaged-wal beside a copy of the store and went on with the values in " +
                                       db.string()});
    EXPECT_EQ(readBytes(db.string() + ".damaged-wal"), c.log);
    EXPECT_EQ(readBytes(db.string() + ".damaged"), bytes);
    store->setInt("Gems", 3);
    // Closed before the next open, which shows that a value written after the recovery reached the
    // file.
    store.reset();
    EXPECT_EQ(PreferencesStore::open(db, caseLog)->getInt("Gems"), 3);
    EXPECT_EQ(errorLines(caseLog).size(), 1u);
  }
}

// Another program holds the file shut; a folder that takes no new files (only meaningful for
// other users than the superuser, whom permissions do not stop). Either way the coins already
// saved stay readable and the game plays on with them.
TEST_F(PreferencesRecoveryTest, AStoreThatCannotBeWrittenKeepsWhatItCanReadAndSavesOnceItCan) {
  struct Case {
    const char* name;
    std::function<std::function<void()>(const fs::path&)> block;  // gives back the unblocking
    const char* why;
  };
  std::vector<Case> cases = {
      {"locked by another program",
       [](const fs::path& f) -> std::function<void()> {
         // The second connection has to outlive this function to keep its lock, so its pointer is
         // handed to the returned function, which commits and closes it.
         sqlite3* other = nullptr;
         sqlite3_open(f.c_str(), &other);
         sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
         return [other] {
           sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
           sqlite3_close(other);
         };
       },
       "database is locked"},
  };
  if (geteuid() != 0)
    cases.push_back({"read-only folder",
                     [](const fs::path& f) -> std::function<void()> {
                       // Read and execute still let files in the folder be found and read, but no
                       // new ones can be created there.
                       fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
                       return [f] { fs::permissions(f.parent_path(), fs::perms::owner_all); };
                     },
                     nullptr});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    Log caseLog;
    caseLog.setEcho(false);
    const fs::path db = caseDir / "prefs.db";
    {
      auto store = PreferencesStore::open(db, caseLog);
      store->setInt("Coins", 700);
      store->setInt("Vehicle1", 1);
    }
    std::function<void()> unblock = c.block(db);
    auto store = PreferencesStore::open(db, caseLog);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->getInt("Coins"), 700);
    EXPECT_EQ(store->getInt("Vehicle1"), 1);
    auto errors = errorLines(caseLog);
    ASSERT_EQ(errors.size(), 1u);
    if (c.why) {
      EXPECT_EQ(errors[0], "Preferences: cannot write to " + db.string() + " (" + c.why +
                               "); read its 2 values; keeping preferences in memory and saving them once it can be "
                               "written");
    }
    // Taking the notices empties the list, so the check after the transaction shows that further
    // unsaved writes add no new one.
    EXPECT_EQ(store->takeNotices().size(), 1u);

    // Nothing reaches the file yet: the new values are answered from memory and savePending
    // reports them as owed.
    store->transaction([&] {
      store->setInt("Coins", 900);
      store->setInt("Vehicle2", 1);
    });
    EXPECT_EQ(store->getInt("Coins"), 900);
    EXPECT_TRUE(store->savePending());
    EXPECT_EQ(errorLines(caseLog).size(), 1u);
    EXPECT_TRUE(store->takeNotices().empty());

    unblock();
    // The retry has to write the changed coins and the new key without losing Vehicle1, which was
    // read from the file and not set again.
    EXPECT_TRUE(store->retrySave());
    EXPECT_TRUE(store->persistent());
    store.reset();
    auto reopened = PreferencesStore::open(db, caseLog);
    EXPECT_EQ(reopened->getInt("Coins"), 900);
    EXPECT_EQ(reopened->getInt("Vehicle1"), 1);
    EXPECT_EQ(reopened->getInt("Vehicle2"), 1);
    EXPECT_EQ(errorLines(caseLog).size(), 1u);
  }
}

// On Linux /proc takes no new files, not even from the superuser, so this works whoever runs the
// test. The store answers from memory, and the loss of its one value is logged when it is closed.
TEST_F(PreferencesRecoveryTest, NoUsableFolderKeepsPreferencesInMemory) {
  auto store = PreferencesStore::open("/proc/hs-prefs.db", log);
  EXPECT_FALSE(store->persistent());
  const auto errors = errorLines(log);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Preferences: cannot open /proc/hs-prefs.db (", 0), 0u) << errors[0];
  EXPECT_TRUE(errors[0].ends_with("); keeping preferences in memory and saving them once it can be written"))
      << errors[0];
  store->setInt("Coins", 42);
  EXPECT_EQ(store->getInt("Coins"), 42);
  EXPECT_EQ(errorLines(log).size(), 1u);
  store.reset();
  EXPECT_EQ(errorLines(log).back(), "Preferences: 1 values could not be saved to /proc/hs-prefs.db and are lost with this run");
}

// BEGIN IMMEDIATE takes the write lock, so the two writes to Coins both fail but make one error
// line. After the rollback, the write to Gems has to carry the waiting 400 with it.
TEST_F(PreferencesRecoveryTest, AWriteRefusedByALockIsSaidOnceAndSavedWithTheNextOne) {
  auto store = PreferencesStore::open(file, log);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->setInt("Coins", 300);
  store->setInt("Coins", 400);
  EXPECT_EQ(store->getInt("Coins"), 400);
  EXPECT_EQ(errorLines(log), std::vector<std::string>{"Preferences: cannot save to " + file.string() +
                                                      " (database is locked); playing on with the values in memory "
                                                      "and trying again on later writes"});

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store->setInt("Gems", 2);
  EXPECT_EQ(errorLines(log).size(), 1u);
  store.reset();
  auto reopened = PreferencesStore::open(file, log);
  EXPECT_EQ(reopened->getInt("Gems"), 2);
  EXPECT_EQ(reopened->getInt("Coins"), 400);
}

}  // namespace
}  // namespace hs
