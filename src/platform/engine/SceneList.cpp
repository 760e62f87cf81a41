/*
 * Finds build-list entries by linear search, giving the first match or null; a returned pointer
 * goes stale once add makes entries_ reallocate.
 */
#include "platform/engine/SceneList.h"

#include <cctype>

namespace hs {

const SceneEntry* SceneList::byIndex(int buildIndex) const {
  for (const auto& e : entries_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

const SceneEntry* SceneList::byName(std::string_view name) const {
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower takes the value of an unsigned char, hence the casts.
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  };
  for (const auto& e : entries_)
    if (same(e.name, name)) return &e;
  return nullptr;
}

}  // namespace hs
