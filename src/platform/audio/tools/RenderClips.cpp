// Writes every synthesised clip as <folder>/<name>.wav, for listening to them or for giving a
// designer the starting files to replace.

#include "platform/audio/ClipSynth.h"
#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fprintf(stderr, "usage: hs-audio-render FOLDER\n  writes the game's built-in clips as FOLDER/<name>.wav\n");
    return argc == 2 ? 0 : 2;
  }
  hs::Log log;
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    log.error("cannot create " + folder.string() + ": " + ec.message());
    return 1;
  }
  int failures = 0;
  for (std::string_view name : hs::synthClipNames()) {
    const hs::ClipRef clip = hs::synthesizeClip(name);
    const std::filesystem::path file = folder / (std::string(name) + ".wav");
    if (!hs::writeWav(file, *clip, log)) {
      ++failures;
      continue;
    }
    std::printf("%s %.3f s\n", file.string().c_str(), clip->length());
  }
  return failures == 0 ? 0 : 1;
}
