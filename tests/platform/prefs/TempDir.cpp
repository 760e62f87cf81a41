/*
 * Makes a uniquely named folder for a test and deletes it with the object, next to small helpers
 * that read and write whole files as raw bytes and pick the error lines out of a log.
 */
#include "TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace hs::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp replaces the X's inside this buffer, so path_ can be taken from it only after the
  // call.
  std::string pattern = (fs::temp_directory_path() / "hs-prefs-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Failures go into ec because a destructor must not throw; a leftover folder is tolerated.
  std::error_code ec;
  // Tests may leave a folder read-only; give it back its rights so it can be removed.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> errorLines(const Log& log) {
  std::vector<std::string> out;
  for (const auto& line : log.lines())
    if (line.level == LogLevel::Error) out.push_back(line.text);
  return out;
}

}  // namespace hs::test
