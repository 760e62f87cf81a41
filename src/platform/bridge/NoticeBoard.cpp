/*
 * Keeps timed texts in the order they were shown, dropping the oldest from the front when there
 * are too many.
 */
#include "platform/bridge/NoticeBoard.h"

#include <algorithm>

namespace hs {

void NoticeBoard::show(std::string text, float seconds) {
  if (!(seconds > 0.0f)) return;  // also refuses NaN
  notices_.push_back({std::move(text), seconds});
  while (notices_.size() > kCapacity) notices_.pop_front();
}

void NoticeBoard::update(float seconds) {
  if (!(seconds > 0.0f)) return;
  for (Notice& n : notices_) n.remaining -= seconds;
  // Durations differ, so a later notice can expire before an earlier one; the whole queue is
  // searched.
  std::erase_if(notices_, [](const Notice& n) { return n.remaining <= 0.0f; });
}

}  // namespace hs
