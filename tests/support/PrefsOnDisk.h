#pragma once
// What reaches the disk: the values a connection of its own reads, and the commits of the store's
// connection, for tests that check that writes belonging together reach the disk in one commit.

#include <sqlite3.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/PrefsDatabase.h"

namespace hs {

struct PrefsTestAccess {
  static sqlite3* handle(PreferencesStore& store) { return store.db_ ? store.db_->handle() : nullptr; }
};

namespace test {

// Counts the commits of a store from its creation on; the store must have an open file.
class PrefsCommits {
public:
  explicit PrefsCommits(PreferencesStore& store) {
    sqlite3_commit_hook(
        PrefsTestAccess::handle(store), [](void* n) { return ++*static_cast<int*>(n), 0; }, &count_);
  }
  int count() const { return count_; }

private:
  int count_ = 0;
};

// "Key=value" for each integer key asked for, "Key=-" for an absent one, separated by spaces.
inline std::string onDisk(const std::filesystem::path& file, std::initializer_list<const char*> keys) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "unreadable";
  }
  for (const char* key : keys) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    out += std::string(out.empty() ? "" : " ") + key + "=" +
           (sqlite3_step(s) == SQLITE_ROW ? std::to_string(sqlite3_column_int(s, 0)) : "-");
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return out;
}

}  // namespace test
}  // namespace hs
