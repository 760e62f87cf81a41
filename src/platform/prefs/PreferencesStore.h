#pragma once
// Everything the game keeps between runs: a flat set of named values, each an int32, a float or
// a text. Reads come from memory; every write is committed to disk before it returns, so a crash
// or a kill right after it loses nothing. Writes that belong together commit as one.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsValue.h"

namespace hs {

class Log;
class PrefsDatabase;

class PreferencesStore {
public:
  // Opens or creates the store in `file`, creating its folders. What stands in the way is moved
  // aside with one error line: a damaged file or a folder in the file's place to
  // "<file>.damaged", a plain file in the folder's place to "<folder>.damaged"; a log that cannot
  // be replayed is kept beside a copy of the store. When the file cannot be written, the values
  // that can still be read are kept in memory and saved once writing works again. Never throws.
  static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& file, Log& log);
  // Memory only, for tools and tests that need no file.
  static std::unique_ptr<PreferencesStore> inMemory(Log& log);

  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;
  // Makes a last attempt to save what the disk refused so far.
  ~PreferencesStore();

  // A value read as another kind than it was written gives the default: nothing is converted.
  bool hasKey(std::string_view key) const;
  int32_t getInt(std::string_view key, int32_t def = 0) const;
  float getFloat(std::string_view key, float def = 0.0f) const;
  std::string getString(std::string_view key, std::string_view def = "") const;

  // A write replaces both the value and its kind, and is seen by every later read at once. One
  // that the disk refuses holds in memory, is said once (log and notice), and goes to disk with
  // the next write or retry that succeeds.
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  // Runs `changes`, whose writes belong together (a purchase, a pack credit, a claim that writes
  // a reward, a time and an index): they reach the disk in one commit when it returns, or not at
  // all. Reads inside see the new values. A call inside another joins the outer one. Should
  // `changes` throw, its writes are undone in memory too and the exception goes on.
  void transaction(const std::function<void()>& changes);

  // Values that are in memory only because the disk refused them.
  bool savePending() const { return !unsaved_.empty() && depth_ == 0; }
  // Tries again to save them (the front-end calls it every few seconds); true when all are saved.
  bool retrySave();
  // Lines for the player about the store's trouble, each handed out once.
  std::vector<std::string> takeNotices();

  std::vector<std::string> keys() const;  // sorted, for scenario dumps
  const std::filesystem::path& path() const { return path_; }
  // False when the values live in memory only (inMemory(), or no usable file at the moment).
  bool persistent() const { return db_ != nullptr; }

private:
  friend struct PrefsTestAccess;

  PreferencesStore(std::filesystem::path path, Log& log, std::unique_ptr<PrefsDatabase> db, PrefsMap values);

  template <typename T>
  const T* find(std::string_view key) const;
  void set(std::string_view key, PrefsValue value);
  bool save();
  void troubled(const std::string& why);

  struct Undo {
    std::string key;
    std::unique_ptr<PrefsValue> before;  // null: the key was absent
    bool wasUnsaved;
  };

  std::filesystem::path path_;
  Log& log_;
  std::unique_ptr<PrefsDatabase> db_;
  PrefsMap values_;
  // Keys whose value in memory is not on disk yet: written inside an open transaction, or
  // refused by the disk.
  std::set<std::string, std::less<>> unsaved_;
  int depth_ = 0;
  std::vector<Undo> undo_;
  bool troubled_ = false;  // the trouble has been said; said again only after it cleared
  bool reopen_ = true;     // false when opening for writing would destroy something worth keeping
  std::vector<std::string> notices_;
};

}  // namespace hs
