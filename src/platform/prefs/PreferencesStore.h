#pragma once
// Everything the game keeps between runs: a flat set of named values, each an int32, a float or
// a text. Reads come from memory; every write is committed to disk before it returns, so a crash
// or a kill right after it loses nothing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsValue.h"

namespace hs {

class Log;
class PrefsDatabase;

class PreferencesStore {
public:
  // Opens or creates the store in `file`, creating its folders. A damaged file is moved aside to
  // "<file>.damaged" and replaced by a fresh store; when no file can be used at all the store
  // keeps its values in memory for this run. Either way it logs one error line and never throws.
  static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& file, Log& log);
  // Memory only, for tools and tests that need no file.
  static std::unique_ptr<PreferencesStore> inMemory(Log& log);

  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;
  ~PreferencesStore();

  // A value read as another kind than it was written gives the default: nothing is converted.
  bool hasKey(std::string_view key) const;
  int32_t getInt(std::string_view key, int32_t def = 0) const;
  float getFloat(std::string_view key, float def = 0.0f) const;
  std::string getString(std::string_view key, std::string_view def = "") const;

  // A write replaces both the value and its kind. One that cannot be saved logs an error and
  // still holds for the rest of the run.
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  // Runs `changes`, whose writes (setInt, setFloat, setString) belong together: a purchase, a pack
  // credit, a claim that writes a reward, a time and an index.
  void transaction(const std::function<void()>& changes);

  std::vector<std::string> keys() const;  // sorted, for scenario dumps
  const std::filesystem::path& path() const { return path_; }
  // False when the values live in memory only (inMemory(), or no usable file).
  bool persistent() const { return db_ != nullptr; }

private:
  PreferencesStore(std::filesystem::path path, Log& log, std::unique_ptr<PrefsDatabase> db, PrefsMap values);

  template <typename T>
  const T* find(std::string_view key) const;
  void set(std::string_view key, PrefsValue value);

  std::filesystem::path path_;
  Log& log_;
  std::unique_ptr<PrefsDatabase> db_;
  PrefsMap values_;
};

}  // namespace hs
