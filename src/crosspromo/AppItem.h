#pragma once
// One promoted app of a downloaded list; each text is absent until the list sets it.

#include <optional>
#include <string>

namespace hs {

struct AppItem {
  std::optional<std::string> AppTitle;
  std::optional<std::string> IconUrl;
  std::optional<std::string> Id;
};

}  // namespace hs
