#include "platform/prefs/PreferencesStore.h"

#include <system_error>
#include <utility>

#include "platform/log/Log.h"
#include "platform/prefs/DamagedFile.h"
#include "platform/prefs/PrefsDatabase.h"

namespace hs {

namespace {

std::string memoryOnly(const std::string& what) { return "Preferences: " + what + "; keeping preferences in memory only"; }

}  // namespace

std::unique_ptr<PreferencesStore> PreferencesStore::open(const std::filesystem::path& file, Log& log) {
  auto make = [&](std::unique_ptr<PrefsDatabase> db, PrefsMap values) {
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(file, log, std::move(db), std::move(values)));
  };
  const std::string name = file.string();

  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      log.error(memoryOnly("cannot create folder " + file.parent_path().string() + " for " + name + " (" +
                           ec.message() + ")"));
      return make(nullptr, {});
    }
  }

  PrefsDatabase::Opened opened = PrefsDatabase::open(file);
  if (opened.outcome == PrefsDatabase::Outcome::Damaged) {
    // Never build on a damaged file and never overwrite it: it may still hold the player's
    // progress for someone to recover.
    const std::filesystem::path dest = freeDamagedPath(file);
    if (std::string why = moveDatabase(file, dest); !why.empty()) {
      log.error(memoryOnly(name + " is damaged (" + opened.reason + ") and could not be moved aside (" + why + ")"));
      return make(nullptr, {});
    }
    log.error("Preferences: " + name + " is damaged (" + opened.reason + "); moved it to " + dest.string() +
              " and started a fresh store");
    opened = PrefsDatabase::open(file);
  }
  if (opened.outcome != PrefsDatabase::Outcome::Ok) {
    log.error(memoryOnly("cannot open " + name + " (" + opened.reason + ")"));
    return make(nullptr, {});
  }
  if (!opened.warning.empty()) log.warning("Preferences: " + name + ": " + opened.warning);
  return make(std::move(opened.db), std::move(opened.values));
}

std::unique_ptr<PreferencesStore> PreferencesStore::inMemory(Log& log) {
  return std::unique_ptr<PreferencesStore>(new PreferencesStore({}, log, nullptr, {}));
}

PreferencesStore::PreferencesStore(std::filesystem::path path, Log& log, std::unique_ptr<PrefsDatabase> db,
                                   PrefsMap values)
    : path_(std::move(path)), log_(log), db_(std::move(db)), values_(std::move(values)) {}

PreferencesStore::~PreferencesStore() = default;

template <typename T>
const T* PreferencesStore::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool PreferencesStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t PreferencesStore::getInt(std::string_view key, int32_t def) const {
  const auto* v = find<int32_t>(key);
  return v ? *v : def;
}

float PreferencesStore::getFloat(std::string_view key, float def) const {
  const auto* v = find<float>(key);
  return v ? *v : def;
}

std::string PreferencesStore::getString(std::string_view key, std::string_view def) const {
  const auto* v = find<std::string>(key);
  return v ? *v : std::string(def);
}

void PreferencesStore::setInt(std::string_view key, int32_t value) { set(key, value); }
void PreferencesStore::setFloat(std::string_view key, float value) { set(key, value); }
void PreferencesStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void PreferencesStore::set(std::string_view key, PrefsValue value) {
  // Memory first: a write that fails on disk must still be seen by every later read of this run.
  const auto it = values_.find(key);
  PrefsValue& slot = it != values_.end() ? it->second : values_[std::string(key)];
  slot = std::move(value);
  if (!db_) return;
  if (std::string why = db_->write(key, slot); !why.empty())
    log_.error("Preferences: could not save \"" + std::string(key) + "\" to " + path_.string() + " (" + why +
               "); the value holds for this run only");
}

void PreferencesStore::transaction(const std::function<void()>& changes) { changes(); }

std::vector<std::string> PreferencesStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(key);
  return out;
}

}  // namespace hs
