#pragma once
// A fresh folder per test under the system's temporary folder, removed again afterwards.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace hs::test {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

std::vector<std::string> errorLines(const Log& log);

}  // namespace hs::test
