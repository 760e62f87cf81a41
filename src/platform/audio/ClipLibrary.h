#pragma once
// The game's clips by name. Each is kept as "<dataDir>/clips/<name>.wav"; a missing file is
// written from the synthesiser first, so a designer can replace any file with their own sound.
// A file that cannot be read falls back to the built-in sound.

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace hs {

class Log;

class ClipLibrary {
public:
  explicit ClipLibrary(Log& log) : log_(log) {}

  // True when every clip came from its file; clips are available either way.
  bool load(const std::filesystem::path& dataDir);
  // Every clip from the synthesiser alone, touching no files.
  void loadBuiltIn();

  // Empty for an unknown name.
  ClipRef get(std::string_view name) const;
  const std::map<std::string, ClipRef, std::less<>>& clips() const { return clips_; }

private:
  Log& log_;
  std::map<std::string, ClipRef, std::less<>> clips_;
};

}  // namespace hs
