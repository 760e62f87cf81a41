#pragma once
// The game's clips by name. The build renders every built-in clip into a folder the game ships
// with ("<name>.wav", see hs-audio-render), so starting the game only reads files. A designer
// replaces a sound by putting a file of the same name in "<dataDir>/clips"; that file wins. A
// file that cannot be read falls back to the shipped one, and a clip with no readable file at
// all is synthesised.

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

  // Where the build put the rendered clips.
  static std::filesystem::path shippedFolder();

  // True when every clip came from a file; clips are available either way. An empty dataDir
  // looks for no designer's files.
  bool load(const std::filesystem::path& dataDir, const std::filesystem::path& shipped = shippedFolder());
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
