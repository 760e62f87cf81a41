#pragma once
// The player's culture and the one text form the game keeps dates in: the culture's short date,
// a space, and its long time with whole seconds ("6/15/2009 1:45:30 PM" in US English,
// "15.06.2009 13:45:30" in German). Written and read back with the same culture; a text written
// in another culture may not read, or may read with day and month swapped.

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/LocalDateTime.h"

namespace hs {

class Culture {
public:
  static constexpr std::string_view kFallback = "en-US";

  // An unknown name falls back to US English (see known()).
  explicit Culture(std::string_view name = kFallback);
  ~Culture();
  Culture(const Culture&) = delete;
  Culture& operator=(const Culture&) = delete;

  // As a language tag: "de-DE".
  const std::string& name() const { return name_; }
  void set(std::string_view name);

  std::string format(const LocalDateTime& time) const;
  // The whole text must read as a real date and time in this culture.
  std::optional<LocalDateTime> parse(std::string_view text) const;

  // Whether the culture data knows the name's language.
  static bool known(std::string_view name);
  // "de_DE.UTF-8@euro" → "de-DE"; "C", "POSIX" and "" → "en-US".
  static std::string normalise(std::string_view localeName);
  // What a desktop program reads: LC_ALL, then LC_TIME, then LANG (the first that is set and not
  // empty), else US English.
  static std::string fromEnvironment(const std::function<const char*(const char*)>& getenv = std::getenv);

private:
  struct Formatter;
  std::string name_;
  std::unique_ptr<Formatter> formatter_;
};

}  // namespace hs
