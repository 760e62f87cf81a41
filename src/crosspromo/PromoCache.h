#pragma once
// One channel's cache in the persistent data folder: the list text as downloaded and one icon
// file per listed app, named from the app's index only (never from downloaded text). Every
// write goes to a temporary file that is renamed into place, so a crash or a full disk leaves
// the old file, never half of a new one.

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

  std::optional<std::string> readDescriptor() const;
  // False (one error line, old file kept) when the file cannot be written.
  bool writeDescriptor(std::string_view text) const;
  bool writeIcon(int32_t index, std::span<const std::uint8_t> bytes) const;
  void deleteIcon(int32_t index) const;
  // Keeps a descriptor that does not parse under another name, out of the channel's way.
  void moveDescriptorAside() const;
  // A fresh install's list: the descriptor and the icons shipped in `bundle` (a content folder
  // with the channel's own file names) become the cache. Nothing happens when the bundle has
  // no descriptor.
  bool seedFrom(const std::filesystem::path& bundle) const;

private:
  bool writeAtomically(const std::filesystem::path& path, std::string_view bytes) const;

  std::filesystem::path dir_;
  PromoFileNames names_;
  Log& log_;
  std::string prefix_;
};

}  // namespace hs
