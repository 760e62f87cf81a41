/*
 * Stores the current local time as text under a preference key and later tells how many hours have
 * passed since. Formatting and parsing go through the same engine's culture, so the text has to be
 * read back under a culture that understands it.
 */
#include "rewards/RewardTime.h"

#include "platform/clock/Culture.h"
#include "platform/clock/SystemClock.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

namespace {
// An engine made without a runtime still tells the time: the system's, in US English.
const WallClock& clockOf(Engine& engine) {
  static const SystemClock system;
  if (engine.clock()) return *engine.clock();
  return system;
}
const Culture& cultureOf(Engine& engine) {
  static const Culture fallback;
  if (engine.culture()) return *engine.culture();
  return fallback;
}
}  // namespace

LocalDateTime localNow(Engine& engine) { return clockOf(engine).now(); }

void storeNow(Engine& engine, std::string_view key) {
  engine.prefs().setString(key, cultureOf(engine).format(localNow(engine)));
}

double hoursSinceStored(Engine& engine, std::string_view key) {
  const LocalDateTime now = localNow(engine);
  // A missing key counts as no time passed and nothing is written, so callers store a first time
  // themselves.
  if (!engine.prefs().hasKey(key)) return 0.0;
  const std::string text = engine.prefs().getString(key);
  std::optional<LocalDateTime> last = cultureOf(engine).parse(text);
  if (!last) {
    engine.log().warning("The time '" + logValue(text) + "' under " + std::string(key) + " does not read as a " +
                         cultureOf(engine).name() + " date; counting from now");
    // Replaces the unreadable text, so later calls have a time to count from.
    storeNow(engine, key);
    return 0.0;
  }
  return hoursBetween(*last, now);
}

}  // namespace hs
