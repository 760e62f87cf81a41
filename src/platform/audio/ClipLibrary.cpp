/*
 * Fills a map from name to clip, taking for each name the first source that yields one: the
 * designer's file, the shipped file, then the synthesiser. The names come from synthClipNames(),
 * so files called anything else are not looked at. Both loaders empty the map first, but a ClipRef
 * handed out earlier keeps its clip alive.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/ClipSynth.h"
#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

#include <system_error>

#ifndef HS_SHIPPED_CLIPS_DIR
#define HS_SHIPPED_CLIPS_DIR ""
#endif

namespace hs {

std::filesystem::path ClipLibrary::shippedFolder() { return HS_SHIPPED_CLIPS_DIR; }

bool ClipLibrary::load(const std::filesystem::path& dataDir, const std::filesystem::path& shipped) {
  const std::filesystem::path own = dataDir.empty() ? std::filesystem::path() : dataDir / "clips";
  auto existing = [](const std::filesystem::path& folder, std::string_view name) {
    std::error_code ec;
    std::filesystem::path file = folder / (std::string(name) + ".wav");
    // Without the folder check, an empty folder would leave a bare file name, looked up in the
    // working directory. The error_code overload makes a failed query count as no file instead of
    // throwing.
    return !folder.empty() && std::filesystem::exists(file, ec) ? file : std::filesystem::path();
  };

  bool allFromFiles = true;
  int synthesised = 0;
  clips_.clear();
  for (std::string_view name : synthClipNames()) {
    ClipRef clip;
    const std::filesystem::path designers = existing(own, name);
    if (!designers.empty()) clip = readWav(designers, log_);
    if (!clip) {
      if (const std::filesystem::path file = existing(shipped, name); !file.empty()) clip = readWav(file, log_);
      if (!clip) {
        clip = synthesizeClip(name);
        ++synthesised;
      }
      // Reached when the designer's file exists but could not be read, so load() returns false
      // even if the shipped file replaced it.
      if (!designers.empty()) {
        allFromFiles = false;
        log_.info("audio: using the built-in '" + std::string(name) + "'");
      }
    }
    clips_[std::string(name)] = clip;
  }
  // Only a broken or moved installation gets here: the sounds are the same, only slower to have.
  if (synthesised > 0) {
    log_.info("audio: " + std::to_string(synthesised) + " clips missing from '" + shipped.string() +
              "'; synthesised them");
    allFromFiles = false;
  }
  return allFromFiles;
}

void ClipLibrary::loadBuiltIn() {
  clips_.clear();
  for (std::string_view name : synthClipNames()) clips_[std::string(name)] = synthesizeClip(name);
}

ClipRef ClipLibrary::get(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

}  // namespace hs
