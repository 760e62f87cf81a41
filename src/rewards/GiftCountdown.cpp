/*
 * Keeps the line with the remaining wait up to date. Each frame runs down a one-second timer; when
 * it is used up, refresh works out the time left from the gift's delay and its stored time, then
 * writes or hides the line.
 */
#include "rewards/GiftCountdown.h"

#include <cmath>

#include "menus/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "rewards/RANDOMREWARD.h"
#include "rewards/RewardTime.h"

namespace hs {

void GiftCountdown::describe(Schema<GiftCountdown>& s) {
  s.field("gift", &GiftCountdown::gift);
  s.field("countdownText", &GiftCountdown::countdownText);
}

std::string GiftCountdown::textFor(double secondsLeft) {
  // The small subtraction stops floating-point noise from adding a second: 59.0000001 gives 59,
  // while 59.2 gives 60. A negative wait becomes 0.
  const long long total = std::max(0LL, static_cast<long long>(std::ceil(secondsLeft - 1e-6)));
  const auto twoDigits = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return "Ready in " + std::to_string(total / 3600) + ":" + twoDigits(total / 60 % 60) + ":" + twoDigits(total % 60);
}

// A timer at 0 makes the first update refresh at once, so no old text lingers for a second.
void GiftCountdown::onEnable() { untilRefresh_ = 0.0f; }

void GiftCountdown::update() {
  untilRefresh_ -= engine().time().unscaledDeltaTime();
  if (untilRefresh_ > 0.0f) return;
  untilRefresh_ = 1.0f;
  refresh();
}

void GiftCountdown::refresh() {
  RANDOMREWARD* reward = gift.get();
  Text* text = countdownText.get();
  if (!reward || !text) return;
  // Before the gift's own first run there is no stored time to count from.
  const bool waiting = !reward->isRewardReady && !engine().prefs().getString(keys::RandomReward).empty();
  double left = 0.0;
  if (waiting) left = (reward->nextRewardDelay - hoursSinceStored(engine(), keys::RandomReward)) * 3600.0;
  const bool show = waiting && left > 0.0;
  if (show) text->text = textFor(left);
  if (text->gameObject().activeSelf() != show) text->gameObject().setActive(show);
}

}  // namespace hs
