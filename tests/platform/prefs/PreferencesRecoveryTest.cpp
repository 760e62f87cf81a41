#include <gtest/gtest.h>
#include <sqlite3.h>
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

struct PreferencesRecoveryTest : ::testing::Test {
  PreferencesRecoveryTest() { log.setEcho(false); }
  Log log;
  TempDir dir;
  fs::path file = dir / "prefs.db";
};

std::string garbage(std::size_t size) {
  std::string bytes(size, '\0');
  uint32_t x = 12345;
  for (char& c : bytes) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
  return bytes;
}

void sqlite(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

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
         Log quiet;
         quiet.setEcho(false);
         {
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

TEST_F(PreferencesRecoveryTest, UnusableFolderFallsBackToMemory) {
  struct Case {
    const char* name;
    fs::path file;
  };
  writeBytes(dir / "plain-file", "not a folder");
  std::vector<Case> cases = {
      {"parent is a plain file", dir / "plain-file" / "prefs.db"},
      {"folder that takes no files", "/proc/hs-prefs.db"},
  };
  // Permissions do not stop the superuser, so this case only means something for other users.
  if (geteuid() != 0) {
    fs::create_directory(dir / "read-only");
    fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    cases.push_back({"read-only folder", dir / "read-only" / "prefs.db"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    auto store = PreferencesStore::open(c.file, log);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->path(), c.file);
    const auto errors = errorLines(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].ends_with("; keeping preferences in memory only")) << errors[0];
    EXPECT_NE(errors[0].find(c.file.string()), std::string::npos) << errors[0];

    store->setInt("Coins", 42);
    EXPECT_EQ(store->getInt("Coins"), 42);
    EXPECT_EQ(errorLines(log).size(), 1u);
    EXPECT_FALSE(fs::exists(c.file));
  }
}

TEST_F(PreferencesRecoveryTest, FailedWriteLogsOnceAndKeepsTheValueForTheRun) {
  auto store = PreferencesStore::open(file, log);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->setInt("Coins", 300);
  EXPECT_EQ(store->getInt("Coins"), 300);
  EXPECT_EQ(errorLines(log), std::vector<std::string>{"Preferences: could not save \"Coins\" to " + file.string() +
                                                      " (database is locked); the value holds for this run only"});

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store->setInt("Gems", 2);
  EXPECT_EQ(errorLines(log).size(), 1u);
  store.reset();
  EXPECT_EQ(PreferencesStore::open(file, log)->getInt("Gems"), 2);
}

}  // namespace
}  // namespace hs
