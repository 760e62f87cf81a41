#include "platform/audio/ClipLibrary.h"

#include "platform/audio/ClipSynth.h"
#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

#include <system_error>

namespace hs {

bool ClipLibrary::load(const std::filesystem::path& dataDir) {
  const std::filesystem::path folder = dataDir / "clips";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) log_.warning("audio: cannot create " + folder.string() + ": " + ec.message());

  bool allFromFiles = true;
  clips_.clear();
  for (std::string_view name : synthClipNames()) {
    const std::filesystem::path file = folder / (std::string(name) + ".wav");
    ClipRef builtIn;
    if (!std::filesystem::exists(file, ec)) {
      builtIn = synthesizeClip(name);
      writeWav(file, *builtIn, log_);
    }
    ClipRef clip = readWav(file, log_);
    if (!clip) {
      allFromFiles = false;
      if (!builtIn) builtIn = synthesizeClip(name);
      log_.info("audio: using the built-in '" + std::string(name) + "'");
      clip = builtIn;
    }
    clips_[std::string(name)] = clip;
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
