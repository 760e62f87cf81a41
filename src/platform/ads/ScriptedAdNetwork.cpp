/*
 * Lets a script end pending loads and the advert on screen through the base class's outcome
 * functions, adding no timing or chance of its own.
 */
#include "platform/ads/ScriptedAdNetwork.h"

namespace hs {

ScriptedAdNetwork::ScriptedAdNetwork(Log& log, AdSettings settings) : AdNetwork(log, std::move(settings)) {
  initSeconds_ = 0.0;
}

bool ScriptedAdNetwork::fillPending(AdFormat format) {
  auto pending = loading(format);
  if (pending.empty()) return false;
  fill(pending.front(), format);
  return true;
}

bool ScriptedAdNetwork::failPending(AdFormat format, AdErrorCode code) {
  auto pending = loading(format);
  if (pending.empty()) return false;
  failLoad(pending.front(), format, code);
  return true;
}

bool ScriptedAdNetwork::finish() {
  const FullScreen* f = fullScreen();
  if (!f) return false;
  // Skipped when this showing's revenue is already reported, so finishing does not count it twice.
  if (!f->revenueReported) reportFullScreenRevenue();
  if (f->format == AdFormat::Rewarded) grantReward();
  closeFullScreen();
  return true;
}

}  // namespace hs
