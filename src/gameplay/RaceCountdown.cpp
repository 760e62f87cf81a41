/*
 * Plays the countdown as one routine that writes the steps, waits between them, invokes onEnd and
 * finally clears the text.
 */
#include "gameplay/RaceCountdown.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace hs {

void RaceCountdown::describe(Schema<RaceCountdown>& s) {
  s.field("steps", &RaceCountdown::steps);
  s.field("stepSeconds", &RaceCountdown::stepSeconds).range(0, 10);
  s.field("text", &RaceCountdown::text);
  s.field("onEnd", &RaceCountdown::onEnd);
}

void RaceCountdown::start() { startRoutine(run()); }

Routine<void> RaceCountdown::run() {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (Text* t = text.get()) t->text = steps[i];
    // No wait follows the last step, so onEnd fires as it appears, about three seconds in with the
    // default steps.
    if (i + 1 == steps.size()) break;
    co_await WaitForSeconds{stepSeconds};
  }
  finished_ = true;
  for (const OpBinding& b : onEnd) b.invoke();
  co_await WaitForSeconds{stepSeconds};
  if (Text* t = text.get()) t->text.clear();
}

}  // namespace hs
