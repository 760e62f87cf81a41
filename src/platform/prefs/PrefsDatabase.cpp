#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/StoreFlush.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/prefs/PrefsSchema.h"

namespace hs {

namespace {

// What went wrong at one step of opening; rc is SQLITE_OK when nothing did.
struct Step {
  int rc = SQLITE_OK;
  std::string reason;
  explicit operator bool() const { return rc == SQLITE_OK; }
};

Step sqliteError(sqlite3* db, int rc) { return {rc, sqlite3_errmsg(db)}; }
Step damage(std::string reason) { return {SQLITE_CORRUPT, std::move(reason)}; }

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// A connection that is given up on must not touch the file on its way out: closing the last
// connection of a WAL database normally checkpoints the log into it, which would rewrite the
// very bytes we want to keep for inspection.
struct RejectCloser {
  void operator()(sqlite3* db) const {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
  }
};
using Connection = std::unique_ptr<sqlite3, RejectCloser>;

Step prepare(sqlite3* db, const char* sql, Stmt& out, unsigned flags = 0) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
  out.reset(raw);
  return rc == SQLITE_OK ? Step{} : sqliteError(db, rc);
}

std::string columnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

Step quickCheck(sqlite3* db) {
  Stmt stmt;
  if (Step s = prepare(db, "PRAGMA quick_check", stmt); !s) return s;
  int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    std::string verdict = columnText(stmt.get(), 0);
    if (verdict != "ok") return damage("quick_check: " + verdict);
    rc = sqlite3_step(stmt.get());
  }
  return rc == SQLITE_DONE ? Step{} : sqliteError(db, rc);
}

Step queryInt(sqlite3* db, const char* sql, int64_t& out) {
  Stmt stmt;
  if (Step s = prepare(db, sql, stmt); !s) return s;
  const int rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return sqliteError(db, rc);
  out = sqlite3_column_int64(stmt.get(), 0);
  return {};
}

// An empty file is a new store; anything else must be exactly our table at our version.
Step checkLayout(sqlite3* db, bool& fresh) {
  int64_t objects = 0;
  if (Step s = queryInt(db, "SELECT count(*) FROM sqlite_master", objects); !s) return s;
  fresh = objects == 0;
  if (fresh) return {};

  Stmt columns;
  if (Step s = prepare(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", columns); !s) return s;
  static const std::pair<const char*, int> expected[] = {{"key", 1}, {"kind", 0}, {"value", 0}};
  std::size_t seen = 0;
  int rc;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    if (seen == std::size(expected) || columnText(columns.get(), 0) != expected[seen].first ||
        sqlite3_column_int(columns.get(), 1) != expected[seen].second)
      return damage("unexpected table layout");
    ++seen;
  }
  if (rc != SQLITE_DONE) return sqliteError(db, rc);
  if (seen != std::size(expected)) return damage(seen == 0 ? "no prefs table" : "unexpected table layout");

  int64_t version = 0;
  if (Step s = queryInt(db, "PRAGMA user_version", version); !s) return s;
  if (version != prefs_schema::kVersion) return damage("unknown schema version " + std::to_string(version));
  return {};
}

// Reads one row back into the value it was written from; false when the row is not one we
// could have written.
bool decodeRow(sqlite3_stmt* s, PrefsMap& values) {
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return false;
  const int valueType = sqlite3_column_type(s, 2);
  PrefsValue value;
  switch (sqlite3_column_int64(s, 1)) {
    case static_cast<int>(PrefsKind::Int): {
      if (valueType != SQLITE_INTEGER) return false;
      const int64_t v = sqlite3_column_int64(s, 2);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
      value = static_cast<int32_t>(v);
      break;
    }
    case static_cast<int>(PrefsKind::Float):
      // SQLite stores a NaN as NULL, so NULL is how a NaN comes back.
      if (valueType == SQLITE_NULL) value = std::numeric_limits<float>::quiet_NaN();
      else if (valueType == SQLITE_FLOAT) value = static_cast<float>(sqlite3_column_double(s, 2));
      else return false;
      break;
    case static_cast<int>(PrefsKind::Text):
      if (valueType != SQLITE_TEXT) return false;
      value = columnText(s, 2);
      break;
    default:
      return false;
  }
  values.insert_or_assign(columnText(s, 0), std::move(value));
  return true;
}

Step loadValues(sqlite3* db, PrefsMap& values) {
  Stmt stmt;
  if (Step s = prepare(db, prefs_schema::kSelectAll, stmt); !s) return s;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
    if (!decodeRow(stmt.get(), values)) return damage("row \"" + columnText(stmt.get(), 0) + "\" does not match its kind");
  return rc == SQLITE_DONE ? Step{} : sqliteError(db, rc);
}

Step exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Step{} : sqliteError(db, rc);
}

Step setJournalMode(sqlite3* db, std::string& warning) {
  Stmt stmt;
  if (Step s = prepare(db, prefs_schema::kJournalMode, stmt); !s) return s;
  const int rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return sqliteError(db, rc);
  // A file system without shared memory keeps the rollback journal; commits stay durable,
  // they are just slower.
  if (std::string mode = columnText(stmt.get(), 0); mode != prefs_schema::kExpectedJournal)
    warning = "write-ahead log unavailable, using journal mode " + mode;
  return {};
}

// Everything that only reads, so that a damaged file is turned away untouched.
Step readAll(sqlite3* db, PrefsMap& values, bool& fresh) {
  if (Step s = quickCheck(db); !s) return s;
  if (Step s = checkLayout(db, fresh); !s) return s;
  if (!fresh)
    if (Step s = loadValues(db, values); !s) return s;
  return {};
}

// A file name as an SQLite URI path: everything but the plain characters percent-encoded.
std::string uriPath(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool readWith(const std::string& name, int flags, PrefsMap& values) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) return false;
  PrefsMap read;
  bool fresh = false;
  if (!readAll(db.get(), read, fresh)) return false;
  values = std::move(read);
  return true;
}

}  // namespace

PrefsDatabase::Opened PrefsDatabase::open(const std::filesystem::path& file) {
  Opened result;
  auto reject = [&result](const Step& s) {
    result.outcome = isDamage(s.rc) ? Outcome::Damaged : Outcome::Failed;
    result.reason = s.reason;
    if (result.outcome == Outcome::Damaged) result.readable = false;
    if (!result.readable) result.values.clear();
    return std::move(result);
  };

  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) return reject({rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)});
  sqlite3_extended_result_codes(db.get(), 1);

  bool fresh = false;
  if (Step s = readAll(db.get(), result.values, fresh); !s) return reject(s);
  // From here on a failure leaves the values we read standing: the file can be read, just not
  // set up for writing (a folder that takes no new files, a lock held elsewhere).
  result.readable = true;

  if (Step s = setJournalMode(db.get(), result.warning); !s) return reject(s);
  if (Step s = exec(db.get(), prefs_schema::kSynchronous); !s) return reject(s);
  if (fresh)
    if (Step s = exec(db.get(), prefs_schema::kCreate); !s) return reject(s);

  Stmt upsert, begin, end, rollback;
  if (Step s = prepare(db.get(), prefs_schema::kUpsert, upsert, SQLITE_PREPARE_PERSISTENT); !s) return reject(s);
  // IMMEDIATE takes the write lock up front, so a group never fails half-way for want of it.
  if (Step s = prepare(db.get(), "BEGIN IMMEDIATE", begin, SQLITE_PREPARE_PERSISTENT); !s) return reject(s);
  if (Step s = prepare(db.get(), "COMMIT", end, SQLITE_PREPARE_PERSISTENT); !s) return reject(s);
  if (Step s = prepare(db.get(), "ROLLBACK", rollback, SQLITE_PREPARE_PERSISTENT); !s) return reject(s);

  result.outcome = Outcome::Ok;
  result.readable = false;
  result.db.reset(new PrefsDatabase(db.release(), upsert.release(), begin.release(), end.release(), rollback.release()));
  return result;
}

bool PrefsDatabase::readValues(const std::filesystem::path& file, PrefsMap& values) {
  if (readWith(file.string(), SQLITE_OPEN_READONLY, values)) return true;
  // Last resort when even a reader cannot lock the file or set up the log's index (a folder
  // that takes no files): read the main file as it stands, without its locks or its log.
  return readWith("file:" + uriPath(std::filesystem::absolute(file).string()) + "?immutable=1",
                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, values);
}

PrefsDatabase::~PrefsDatabase() {
  for (sqlite3_stmt* s : {upsert_, begin_, commit_, rollback_}) sqlite3_finalize(s);
  // A clean close checkpoints the log back into the main file and removes it.
  sqlite3_close(db_);
}

int PrefsDatabase::run(sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc;
}

std::string PrefsDatabase::commit(const std::vector<Change>& changes) {
  if (changes.empty()) return {};
  if (changes.size() == 1) {
    const int rc = write(changes[0].first, *changes[0].second);
    if (rc != SQLITE_DONE) return sqlite3_errmsg(db_);
    flushStore();
    return {};
  }
  int rc = run(begin_);
  if (rc == SQLITE_DONE) {
    for (const Change& c : changes)
      if ((rc = write(c.first, *c.second)) != SQLITE_DONE) break;
  }
  if (rc == SQLITE_DONE) rc = run(commit_);
  if (rc == SQLITE_DONE) {
    flushStore();
    return {};
  }
  std::string reason = sqlite3_errmsg(db_);
  // SQLite may have rolled back already (a full disk does); otherwise nothing of the group may
  // stay behind for a later commit to carry along.
  if (!sqlite3_get_autocommit(db_)) run(rollback_);
  return reason;
}

int PrefsDatabase::write(std::string_view key, const PrefsValue& value) {
  sqlite3_stmt* s = upsert_;
  // A default-constructed string_view has a null data pointer, which SQLite would bind as NULL.
  auto bindText = [s](int index, std::string_view text) {
    return sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
  };
  int rc = bindText(1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
  if (rc == SQLITE_OK) {
    if (const auto* i = std::get_if<int32_t>(&value)) rc = sqlite3_bind_int(s, 3, *i);
    else if (const auto* f = std::get_if<float>(&value)) rc = sqlite3_bind_double(s, 3, static_cast<double>(*f));
    else rc = bindText(3, std::get<std::string>(value));
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  sqlite3_reset(s);
  // The bindings point into the caller's texts; drop them before those go away.
  sqlite3_clear_bindings(s);
  return rc;
}

}  // namespace hs
