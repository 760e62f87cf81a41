#pragma once
// Moving a damaged database out of the way, together with its write-ahead log and shared-memory
// index, so that it can be looked at later and a fresh one can take its place.

#include <filesystem>
#include <string>

namespace hs {

// "<file>.damaged", or "<file>.damaged.1", ".2", ... when an earlier one (or its -wal or -shm)
// is still there; empty when no such name is free.
std::filesystem::path freeDamagedPath(const std::filesystem::path& file);

// Renames file, file-wal and file-shm (those present) to dest, dest-wal and dest-shm.
// Gives back the empty text on success, else the reason.
std::string moveDatabase(const std::filesystem::path& file, const std::filesystem::path& dest);

// Renames one thing (a file, a folder, a link) to dest; the empty text on success, else the reason.
std::string moveAside(const std::filesystem::path& from, const std::filesystem::path& dest);

// Why the write-ahead log beside `file` could never be replayed (its header is not one SQLite
// wrote), or the empty text when there is no log or its header is sound. SQLite itself would
// quietly start the log afresh and drop it.
std::string unreplayableLog(const std::filesystem::path& file);

// Keeps such a log for inspection: copies file to dest and moves file-wal and file-shm to
// dest-wal and dest-shm, so that the store goes on with its main file alone.
std::string keepLogAside(const std::filesystem::path& file, const std::filesystem::path& dest);

}  // namespace hs
