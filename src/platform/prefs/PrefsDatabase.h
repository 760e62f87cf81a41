#pragma once
// The SQLite file behind the preferences store: checks it when opening, hands back every stored
// value, and commits a group of writes as one transaction through statements prepared for the
// connection's life.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hs {

class PrefsDatabase {
public:
  enum class Outcome {
    Ok,
    Damaged,  // the file holds something we must not build on; it was left exactly as found
    Failed,   // the file could not be opened or set up (no permission, locked, I/O error, ...)
  };

  struct Opened {
    Outcome outcome = Outcome::Failed;
    std::string reason;   // SQLite's words when not Ok
    std::string warning;  // set when Ok but something is less than ideal
    std::unique_ptr<PrefsDatabase> db;
    PrefsMap values;
    // Failed, but the values could still be read (they are in `values`): the file can be read
    // and not written.
    bool readable = false;
  };

  static Opened open(const std::filesystem::path& file);
  // Only reads: for a file that cannot be opened for writing. Gives back false when even that
  // fails (nothing there, no permission, damaged).
  static bool readValues(const std::filesystem::path& file, PrefsMap& values);

  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;
  ~PrefsDatabase();

  using Change = std::pair<std::string_view, const PrefsValue*>;
  // Commits every change or none of them; gives back the empty text on success, else SQLite's
  // reason. A single change is committed on its own, as cheaply as a bare statement.
  std::string commit(const std::vector<Change>& changes);

  sqlite3* handle() const { return db_; }

private:
  PrefsDatabase(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* begin, sqlite3_stmt* end, sqlite3_stmt* rollback)
      : db_(db), upsert_(upsert), begin_(begin), commit_(end), rollback_(rollback) {}

  int write(std::string_view key, const PrefsValue& value);
  static int run(sqlite3_stmt* s);

  sqlite3* db_;
  sqlite3_stmt* upsert_;
  sqlite3_stmt* begin_;
  sqlite3_stmt* commit_;
  sqlite3_stmt* rollback_;
};

}  // namespace hs
