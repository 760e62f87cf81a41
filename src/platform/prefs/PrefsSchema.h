#pragma once
// The on-disk layout of the preferences database, shared with the benchmark so that its bare
// SQLite baseline runs exactly the same statements.

namespace hs::prefs_schema {

inline constexpr int kVersion = 1;

// `value` has no declared type on purpose: without a column affinity SQLite keeps each value's
// storage class exactly as bound (INTEGER, REAL or TEXT), so nothing gets converted behind our back.
inline constexpr const char* kCreate =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

inline constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
inline constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

#ifdef __EMSCRIPTEN__
// The browser's file system has no shared memory, which the write-ahead log needs: the rollback
// journal keeps each commit atomic there (see docs/web.md).
inline constexpr const char* kJournalMode = "PRAGMA journal_mode = DELETE";
inline constexpr const char* kExpectedJournal = "delete";
#else
inline constexpr const char* kJournalMode = "PRAGMA journal_mode = WAL";
inline constexpr const char* kExpectedJournal = "wal";
#endif

// In WAL mode a commit has reached the operating system by the time it returns under either
// setting, so killing the process never loses it; FULL adds an fsync of the log per commit so a
// power cut cannot lose it either. Measured here (hs_prefs_bench, ext4 on a virtual disk) a FULL
// commit's p99 is about 0.2 ms against 0.015 ms for NORMAL: well inside a 1 ms budget for a write
// that happens a few times per screen, so we pay for it.
inline constexpr const char* kSynchronous = "PRAGMA synchronous = FULL";

}  // namespace hs::prefs_schema
