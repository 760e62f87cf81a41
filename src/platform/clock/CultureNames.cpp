// Culture names as the platforms give them, the same whichever library holds the culture data.

#include "platform/clock/Culture.h"

namespace hs {

std::string Culture::normalise(std::string_view localeName) {
  std::string name(localeName.substr(0, localeName.find_first_of(".@")));
  if (name.empty() || name == "C" || name == "POSIX") return std::string(kFallback);
  for (char& c : name)
    if (c == '_') c = '-';
  return name;
}

std::string Culture::fromEnvironment(const std::function<const char*(const char*)>& getenv) {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = getenv(variable);
    if (value && *value) return normalise(value);
  }
  return std::string(kFallback);
}

}  // namespace hs
