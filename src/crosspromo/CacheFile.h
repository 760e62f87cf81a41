#pragma once
// Reading a file of the promotion cache without ever waiting: the data folder is the player's,
// and a pipe put where a file belongs would hold an ordinary open for ever (it waits for a
// writer), a folder cannot be read, and a device never ends.

#include <cstddef>
#include <filesystem>
#include <string>

namespace hs {

struct CacheRead {
  enum class Outcome { Read, Missing, NotAFile, TooLarge, Failed };
  Outcome outcome = Outcome::Missing;
  std::string bytes;  // the whole file, when read
  std::string kind;   // what stands there instead of a file ("folder", "pipe", ...), for NotAFile
  std::string why;    // the system's reason, for Failed
};

// Opens without blocking, checks that what it opened is a plain file and reads at most
// `maxBytes` of it.
CacheRead readCacheFile(const std::filesystem::path& path, std::size_t maxBytes);

// What stands at `path` when it is neither a plain file nor nothing at all ("folder", "pipe",
// "socket", "device", "link" for one that leads nowhere); empty otherwise. Links to a plain
// file count as that file.
std::string notAFileKind(const std::filesystem::path& path);

}  // namespace hs
