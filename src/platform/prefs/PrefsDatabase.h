#pragma once
// The SQLite file behind the preferences store: checks it when opening, hands back every stored
// value, and commits single writes through one statement prepared for the connection's life.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
  };

  static Opened open(const std::filesystem::path& file);

  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;
  ~PrefsDatabase();

  // Commits one value; gives back the empty text on success, else SQLite's reason.
  std::string write(std::string_view key, const PrefsValue& value);

private:
  PrefsDatabase(sqlite3* db, sqlite3_stmt* upsert) : db_(db), upsert_(upsert) {}

  sqlite3* db_;
  sqlite3_stmt* upsert_;
};

}  // namespace hs
