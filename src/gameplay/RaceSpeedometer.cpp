/*
 * Every update writes the runner's speed into a text label, rounded to the nearest whole number,
 * and leaves the label as it is while either reference is empty.
 */
#include "gameplay/RaceSpeedometer.h"

#include <cmath>
#include <string>

#include "gameplay/RaceController.h"
#include "platform/ui/Text.h"

namespace hs {

void RaceSpeedometer::describe(Schema<RaceSpeedometer>& s) {
  s.field("runner", &RaceSpeedometer::runner);
  s.field("text", &RaceSpeedometer::text);
}

void RaceSpeedometer::update() {
  const RaceController* rc = runner.get();
  Text* t = text.get();
  if (!rc || !t) return;
  // Whole units: the fade's hundredths would flicker.
  t->text = std::to_string(static_cast<int>(std::lround(rc->Speed)));
}

}  // namespace hs
