// Writes every synthesised clip as <folder>/<name>.wav: the build's shipped clips, and the
// starting files a designer replaces (or just listens to).

#include "platform/audio/ClipSynth.h"
#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

// The exit code is 0 when all clips were written or help was asked for alone, 1 when the folder or
// a clip failed, and 2 for wrong arguments.
int main(int argc, char** argv) {
  const bool quiet = argc == 3 && std::strcmp(argv[1], "--quiet") == 0;
  // The order of the tests matters: argv[1] is compared only once the count is known to be 2, or 3
  // with --quiet first, so a run without arguments stops at the first test.
  if ((argc != 2 && !quiet) || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fprintf(stderr,
                 "usage: hs-audio-render [--quiet] FOLDER\n  writes the game's built-in clips as FOLDER/<name>.wav\n");
    return argc == 2 ? 0 : 2;
  }
  hs::Log log;
  const std::filesystem::path folder = argv[argc - 1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A folder that already exists sets no error here.
  if (ec) {
    log.error("cannot create " + folder.string() + ": " + ec.message());
    return 1;
  }
  int failures = 0;
  for (std::string_view name : hs::synthClipNames()) {
    const hs::ClipRef clip = hs::synthesizeClip(name);
    const std::filesystem::path file = folder / (std::string(name) + ".wav");
    if (!hs::writeWav(file, *clip, log)) {
      // One clip that cannot be written does not stop the rest, so a single run logs them all.
      ++failures;
      continue;
    }
    if (!quiet) std::printf("%s %.3f s\n", file.string().c_str(), clip->length());
  }
  return failures == 0 ? 0 : 1;
}
