// Scenario commands for the wall clock and the culture: a scenario decides what time it is and
// which culture the player's device uses, so that waits of hours take no time at all.

#include <cctype>
#include <ostream>

#include "platform/clock/Culture.h"
#include "platform/clock/SettableClock.h"
#include "platform/engine/Runtime.h"
#include "scenario/ScenarioCommands.h"

namespace hs {

namespace {

// "23h", "30m", "1h30m", "90s", "2d"; false for anything else.
bool parseDuration(const std::string& text, int64_t& seconds) {
  // Adds up number-and-unit pairs: "1h30m" gives 1 * 3600 + 30 * 60 = 5400. Units may come in any
  // order and may repeat. After a false result seconds can hold a partial sum, so the caller must
  // not use it.
  seconds = 0;
  std::size_t i = 0;
  bool negative = false;
  // One leading minus turns the whole sum, so "-1h30m" is -5400. Empty text and a lone "-" fail on
  // the next line.
  if (i < text.size() && text[i] == '-') negative = true, ++i;
  if (i == text.size()) return false;
  while (i < text.size()) {
    int64_t n = 0;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      n = n * 10 + (text[i++] - '0');
      // Nine digits keep n at 999999999 or less, so even n * 86400 stays far inside int64_t.
      if (++digits > 9) return false;
    }
    // Refuses a unit without a number ("h") and a number without a unit ("90").
    if (digits == 0 || i == text.size()) return false;
    switch (text[i++]) {
      case 'd': seconds += n * 86400; break;
      case 'h': seconds += n * 3600; break;
      case 'm': seconds += n * 60; break;
      case 's': seconds += n; break;
      default: return false;
    }
  }
  if (negative) seconds = -seconds;
  return true;
}

// Null when the runtime has another kind of clock. The runtime keeps ownership.
SettableClock* settable(ScenarioContext& ctx) { return dynamic_cast<SettableClock*>(ctx.runtime.clock.get()); }

}  // namespace

void addClockCommands(ScenarioCommands& commands) {
  commands.add("clock", [](ScenarioContext& ctx, const std::vector<std::string>& w) {
    SettableClock* clock = settable(ctx);
    if (!clock) return ctx.fail("clock: this game runs on the system clock");
    if (w.size() == 3 && w[1] == "set") {
      auto time = LocalDateTime::parseIso(w[2]);
      if (!time) return ctx.fail("clock set: '" + w[2] + "' is not a date and time like 2026-12-24T10:00:00");
      clock->set(*time);
      return true;
    }
    if (w.size() == 3 && w[1] == "advance") {
      int64_t seconds = 0;
      if (!parseDuration(w[2], seconds)) return ctx.fail("clock advance: '" + w[2] + "' is not a duration like 23h or 1h30m");
      clock->advance(seconds);
      return true;
    }
    return ctx.fail("usage: clock set YYYY-MM-DDTHH:MM:SS | clock advance DURATION");
  });
  commands.add("locale", [](ScenarioContext& ctx, const std::vector<std::string>& w) {
    if (w.size() != 2) return ctx.fail("usage: locale NAME");
    // Checked before set, so an unknown name leaves the current culture in place.
    if (!Culture::known(w[1])) return ctx.fail("locale: unknown culture '" + w[1] + "'");
    ctx.runtime.culture->set(w[1]);
    return true;
  });
  // Reads the runtime's clock directly, so unlike "clock" it does not need a settable one.
  commands.add("print clock", [](ScenarioContext& ctx, const std::vector<std::string>&) {
    LocalDateTime now = ctx.runtime.clock->now();
    ctx.out << now.iso() << " " << ctx.runtime.culture->name() << " \"" << ctx.runtime.culture->format(now) << "\"\n";
    return true;
  });
}

}  // namespace hs
