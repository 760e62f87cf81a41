#include "platform/prefs/PreferencesStore.h"

#include <system_error>
#include <utility>

#include "platform/log/Log.h"
#include "platform/prefs/DamagedFile.h"
#include "platform/prefs/PrefsDatabase.h"

namespace hs {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "Preferences: ";

std::string cannotSave(const std::string& why) { return "Cannot save progress (" + why + "); retrying"; }

fs::file_type typeOf(const fs::path& p) {
  std::error_code ec;
  return fs::status(p, ec).type();
}

// What something that stands where a file of the store belongs is, in a word; null for a plain
// file, for nothing at all, and for what cannot even be looked at.
const char* specialKind(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory: return "folder";
    case fs::file_type::fifo: return "pipe";
    case fs::file_type::socket: return "socket";
    case fs::file_type::block:
    case fs::file_type::character: return "device";
    default: return nullptr;
  }
}

}  // namespace

std::unique_ptr<PreferencesStore> PreferencesStore::open(const fs::path& file, Log& log) {
  const std::string name = file.string();
  std::vector<std::string> said;
  // Every trouble goes to the log in full and, once, to the player's screen in short.
  auto say = [&](const std::string& line, std::string notice) {
    log.error(std::string(kPrefix) + line);
    said.push_back(std::move(notice));
  };
  auto make = [&](std::unique_ptr<PrefsDatabase> db, PrefsMap values, bool troubled) {
    auto store = std::unique_ptr<PreferencesStore>(new PreferencesStore(file, log, std::move(db), std::move(values)));
    store->troubled_ = troubled;
    store->notices_ = std::move(said);
    return store;
  };
  auto memoryOnly = [&](const std::string& line, const std::string& why, PrefsMap values = {}) {
    say(line + "; keeping preferences in memory and saving them once it can be written", cannotSave(why));
    return make(nullptr, std::move(values), true);
  };

  if (const fs::path folder = file.parent_path(); !folder.empty()) {
    const fs::file_type type = typeOf(folder);
    if (type != fs::file_type::not_found && type != fs::file_type::directory) {
      // Something that is not ours to read sits where our folder belongs: keep it, renamed.
      const fs::path dest = freeDamagedPath(folder);
      if (std::string why = moveAside(folder, dest); !why.empty())
        return memoryOnly(folder.string() + " is a file, not a folder, and could not be moved aside (" + why + ")",
                          "its folder is a file");
      say(folder.string() + " is a file, not a folder; moved it to " + dest.string() + " and started a fresh store",
          "Data folder was a file: moved aside, new start");
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
      return memoryOnly("cannot create folder " + folder.string() + " for " + name + " (" + ec.message() + ")",
                        ec.message());
  }

  // A pipe or a device in the file's place would hold the start up for ever (opening a pipe
  // waits for a writer), and a folder cannot be opened at all.
  if (const char* kind = specialKind(typeOf(file))) {
    const fs::path dest = freeDamagedPath(file);
    if (std::string why = moveAside(file, dest); !why.empty())
      return memoryOnly(name + " is a " + kind + ", not a store file, and could not be moved aside (" + why + ")",
                        std::string("a ") + kind + " is in its place");
    say(name + " is a " + kind + ", not a store file; moved it to " + dest.string() + " and started a fresh store",
        std::string("Progress file was a ") + kind + ": moved aside, new start");
  }
  // The same in place of the log or its index: SQLite makes them afresh, and the values in the
  // main file stay.
  for (const char* companion : {"-wal", "-shm"}) {
    const fs::path part = name + companion;
    const char* kind = specialKind(typeOf(part));
    if (!kind) continue;
    const fs::path dest = freeDamagedPath(part);
    if (std::string why = moveAside(part, dest); !why.empty())
      return memoryOnly(part.string() + " is a " + kind + ", not a file of the store, and could not be moved aside (" +
                            why + ")",
                        std::string("a ") + kind + " is in its place");
    say(part.string() + " is a " + kind + ", not a file of the store; moved it to " + dest.string(),
        std::string("Save log was a ") + kind + ": moved aside");
  }

  // SQLite would start such a log afresh without a word, and whatever it held would be gone. A
  // damaged main file takes its log along below.
  PrefsMap probe;
  if (std::string why = unreplayableLog(file);
      !why.empty() && (typeOf(file) == fs::file_type::not_found || PrefsDatabase::readValues(file, probe))) {
    const fs::path dest = freeDamagedPath(file);
    if (std::string failed = keepLogAside(file, dest); !failed.empty()) {
      // Opening for writing would drop the log, so this run only reads.
      PrefsMap values;
      PrefsDatabase::readValues(file, values);
      auto store = memoryOnly("the write-ahead log of " + name + " cannot be replayed (" + why +
                                  ") and could not be kept aside (" + failed + ")",
                              "its log is unreadable", std::move(values));
      store->reopen_ = false;
      return store;
    }
    say("the write-ahead log of " + name + " cannot be replayed (" + why + "); kept it as " + dest.string() +
            "-wal beside a copy of the store and went on with the values in " + name,
        "Unreadable save log kept aside");
  }

  PrefsDatabase::Opened opened = PrefsDatabase::open(file);
  if (opened.outcome == PrefsDatabase::Outcome::Damaged) {
    // Never build on a damaged file and never overwrite it: it may still hold the player's
    // progress for someone to recover.
    const fs::path dest = freeDamagedPath(file);
    if (std::string why = moveDatabase(file, dest); !why.empty())
      return memoryOnly(name + " is damaged (" + opened.reason + ") and could not be moved aside (" + why + ")",
                        "the file is damaged");
    say(name + " is damaged (" + opened.reason + "); moved it to " + dest.string() + " and started a fresh store",
        "Saved progress damaged: kept aside, new start");
    opened = PrefsDatabase::open(file);
  }
  if (opened.outcome != PrefsDatabase::Outcome::Ok) {
    // The player's progress may still be readable even when the file cannot be written: play on
    // with it rather than from zero.
    PrefsMap values = std::move(opened.values);
    if (opened.readable || PrefsDatabase::readValues(file, values)) {
      const std::string line =
          "cannot write to " + name + " (" + opened.reason + "); read its " + std::to_string(values.size()) + " values";
      return memoryOnly(line, opened.reason, std::move(values));
    }
    return memoryOnly("cannot open " + name + " (" + opened.reason + ")", opened.reason);
  }
  if (!opened.warning.empty()) log.warning(std::string(kPrefix) + name + ": " + opened.warning);
  return make(std::move(opened.db), std::move(opened.values), false);
}

std::unique_ptr<PreferencesStore> PreferencesStore::inMemory(Log& log) {
  return std::unique_ptr<PreferencesStore>(new PreferencesStore({}, log, nullptr, {}));
}

PreferencesStore::PreferencesStore(fs::path path, Log& log, std::unique_ptr<PrefsDatabase> db, PrefsMap values)
    : path_(std::move(path)), log_(log), db_(std::move(db)), values_(std::move(values)) {}

PreferencesStore::~PreferencesStore() {
  if (!unsaved_.empty() && !save())
    log_.error(std::string(kPrefix) + std::to_string(unsaved_.size()) + " values could not be saved to " +
               path_.string() + " and are lost with this run");
}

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
  auto it = values_.find(key);
  if (depth_ > 0)
    undo_.push_back({std::string(key), it != values_.end() ? std::make_unique<PrefsValue>(it->second) : nullptr,
                     unsaved_.find(key) != unsaved_.end()});
  if (it == values_.end()) it = values_.emplace(std::string(key), PrefsValue{}).first;
  it->second = std::move(value);
  if (path_.empty()) return;
  if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
  if (depth_ == 0) save();
}

void PreferencesStore::transaction(const std::function<void()>& changes) {
  const std::size_t mark = undo_.size();
  ++depth_;
  try {
    changes();
  } catch (...) {
    for (std::size_t i = undo_.size(); i-- > mark;) {
      Undo& u = undo_[i];
      const auto it = values_.find(u.key);
      if (u.before) it->second = std::move(*u.before);
      else values_.erase(it);
      if (!u.wasUnsaved)
        if (const auto unsaved = unsaved_.find(u.key); unsaved != unsaved_.end()) unsaved_.erase(unsaved);
    }
    undo_.resize(mark);
    --depth_;
    throw;
  }
  if (--depth_ > 0) return;
  undo_.clear();
  save();
}

bool PreferencesStore::retrySave() { return depth_ == 0 && save(); }

bool PreferencesStore::save() {
  if (unsaved_.empty()) return true;
  if (!db_) {
    if (path_.empty() || !reopen_) return false;
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    PrefsDatabase::Opened opened = PrefsDatabase::open(path_);
    if (opened.outcome != PrefsDatabase::Outcome::Ok) {
      troubled(opened.reason);
      return false;
    }
    db_ = std::move(opened.db);
  }
  // Everything not on disk goes in one commit, so values written together stay together even
  // when an earlier commit of theirs was refused.
  std::vector<PrefsDatabase::Change> changes;
  changes.reserve(unsaved_.size());
  for (const std::string& key : unsaved_) changes.emplace_back(key, &values_.find(key)->second);
  if (std::string why = db_->commit(changes); !why.empty()) {
    troubled(why);
    return false;
  }
  unsaved_.clear();
  if (troubled_) {
    troubled_ = false;
    log_.info(std::string(kPrefix) + "saved to " + path_.string() + " again");
    notices_.push_back("Progress saved again");
  }
  return true;
}

void PreferencesStore::troubled(const std::string& why) {
  if (troubled_) return;
  troubled_ = true;
  const std::string line = "cannot save to " + path_.string() + " (" + why +
                           "); playing on with the values in memory and trying again on later writes";
  log_.error(std::string(kPrefix) + line);
  notices_.push_back(cannotSave(why));
}

std::vector<std::string> PreferencesStore::takeNotices() { return std::exchange(notices_, {}); }

std::vector<std::string> PreferencesStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(key);
  return out;
}

}  // namespace hs
