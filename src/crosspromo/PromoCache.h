#pragma once
// One channel's cache in the persistent data folder: the list text as downloaded and one icon
// file per listed app, named from the app's index only (never from downloaded text). Every
// write goes to a temporary file that is renamed into place, so a crash or a full disk leaves
// the old file, never half of a new one. No file of the cache is opened in a way that can wait:
// a pipe, a folder or a device where one of its files (or a temporary file) belongs is moved
// aside with one error line, and the cache goes on as if the file were missing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hs {

class Log;

struct PromoFileNames {
  std::string_view descriptor;  // "Quillon_SelfCrossPromo.json"
  std::string_view iconPrefix;  // "SelfCrossPromo_" + index + ".png"
};

class PromoCache {
public:
  PromoCache(std::filesystem::path dir, PromoFileNames names, Log& log, std::string_view prefix)
      : dir_(std::move(dir)), names_(names), log_(log), prefix_(prefix) {}

  std::filesystem::path settingsFilePath() const { return dir_ / names_.descriptor; }
  bool configFileExists() const;
  std::filesystem::path imagePath(int32_t index) const;
  bool iconExists(int32_t index) const;

  // Larger files than this are no list or icon of ours: no download is larger
  // (WebOptions::maxBodyBytes), and reading a larger list would hold the frame up.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

  std::optional<std::string> readDescriptor() const;
  // The icon file's bytes; empty, with `why` set, when there is none to read.
  std::optional<std::string> readIcon(int32_t index, std::string* why = nullptr) const;
  // False (one error line, old file kept) when the file cannot be written.
  bool writeDescriptor(std::string_view text) const;
  bool writeIcon(int32_t index, std::span<const std::uint8_t> bytes) const;
  void deleteIcon(int32_t index) const;
  // Keeps a descriptor that does not parse under another name, out of the channel's way, and
  // deletes the icons that were cached with it: they belong to apps of a list nobody can read.
  void moveDescriptorAside() const;
  // A fresh install's list: the descriptor and the icons shipped in `bundle` (a content folder
  // with the channel's own file names) become the cache. Nothing happens when the bundle has
  // no descriptor.
  bool seedFrom(const std::filesystem::path& bundle) const;

private:
  std::optional<std::string> read(const std::filesystem::path& path, std::string* why) const;
  // Moves what is not a plain file out of `path`'s way; false (one error line) when it stays.
  bool clearPlace(const std::filesystem::path& path) const;
  bool writeAtomically(const std::filesystem::path& path, std::string_view bytes) const;

  std::filesystem::path dir_;
  PromoFileNames names_;
  Log& log_;
  std::string prefix_;
};

}  // namespace hs
