#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "StoreWatch.h"
#include "platform/bridge/NoticeBoard.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "support/PrefsOnDisk.h"
#include "support/TempDir.h"

namespace hs::test {
namespace {

std::vector<std::string> shown(const NoticeBoard& board) {
  std::vector<std::string> texts;
  for (const Notice& n : board.notices()) texts.push_back(n.text);
  return texts;
}

// Another program holds the store's lock for the first two seconds: the refusal shows at once,
// the refused coins go to disk at the retry five seconds on, and "saved again" shows with it.
TEST(StoreWatch, ShowsTheTroubleAndRetriesEveryFiveSecondsUntilSaved) {
  TempDir dir;
  Log log;
  log.setEcho(false);
  const auto file = dir.path() / "prefs.db";
  auto prefs = PreferencesStore::open(file, log);
  prefs->setInt("Coins", 100);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  prefs->setInt("Coins", 200);

  const std::string refused = "Cannot save progress (database is locked); retrying";
  struct Second {
    const char* onDisk;
    std::vector<std::string> notices;
  };
  const Second seconds[] = {
      {"Coins=100", {refused}},
      {"Coins=100", {refused}},  // the lock goes after this second
      {"Coins=100", {refused}},
      {"Coins=100", {refused}},
      {"Coins=200", {refused, "Progress saved again"}},
      {"Coins=200", {"Progress saved again"}},  // each notice stays six seconds
  };
  StoreWatch watch;
  NoticeBoard board;
  int t = 0;
  for (const Second& s : seconds) {
    SCOPED_TRACE(++t);
    watch.frame(*prefs, board, 1.0f);
    board.update(1.0f);
    EXPECT_EQ(onDisk(file, {"Coins"}), s.onDisk);
    EXPECT_EQ(shown(board), s.notices);
    if (t == 2) {
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
    }
  }
  EXPECT_FALSE(prefs->savePending());
}

}  // namespace
}  // namespace hs::test
