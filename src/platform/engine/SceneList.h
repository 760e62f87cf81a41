#pragma once
// The build list: which scenes exist, their build indices and where their files are.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

struct SceneEntry {
  int buildIndex = -1;
  std::string name;
  std::filesystem::path file;
};

class SceneList {
public:
  void add(SceneEntry entry) { entries_.push_back(std::move(entry)); }
  const std::vector<SceneEntry>& entries() const { return entries_; }
  const SceneEntry* byIndex(int buildIndex) const;
  // Case-insensitive; the first match in the build list wins.
  const SceneEntry* byName(std::string_view name) const;

private:
  std::vector<SceneEntry> entries_;
};

}  // namespace hs
