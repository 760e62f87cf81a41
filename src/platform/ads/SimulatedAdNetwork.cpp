/*
 * Plays out ad outcomes on a clock that moves only in advance(). A load draws its result when it
 * is requested and waits in a queue until due; advance() delivers due results, turns due refreshes
 * into new loads, then looks at the full-screen advert. The random draws share one seeded
 * generator, so adding or reordering a draw shifts the outcomes after it.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>

namespace hs {

SimulatedAdNetwork::SimulatedAdNetwork(Log& log, AdSettings settings, uint64_t seed, Fill fill)
    : AdNetwork(log, std::move(settings)), rng_(seed), fill_(fill) {
  // The parameter hides the accessor of the same name and has already been moved from, hence
  // this->.
  initSeconds_ = fill == Fill::Always ? 0.0 : this->settings().simulation.initSeconds;
}

double SimulatedAdNetwork::uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

// A rate of 0 draws nothing, so switching an outcome off also changes the draws that follow.
bool SimulatedAdNetwork::chance(double p) { return p > 0.0 && uniform(0.0, 1.0) < p; }

void SimulatedAdNetwork::onLoadRequested(Unit& unit) {
  const AdSimulation& sim = settings().simulation;
  schedule(unit, fill_ == Fill::Always ? 0.0 : uniform(sim.loadSecondsMin, sim.loadSecondsMax));
}

void SimulatedAdNetwork::schedule(const Unit& unit, double delay) {
  const AdSimulation& sim = settings().simulation;
  Pending p{unit.id, unit.format, clock_ + delay, true, AdErrorCode::NoFill};
  if (fill_ == Fill::Never) {
    p.fills = false;
  } else if (fill_ == Fill::Normal && !chance(sim.fillRate)) {
    p.fills = false;
    // One draw is split into bands: with shares of 0.2 and 0.3, 0.1 is a time-out, 0.4 a network
    // error, and 0.7 stays NoFill.
    double r = uniform(0.0, 1.0);
    if (r < sim.timeoutShare) {
      p.code = AdErrorCode::NetworkTimeout;
      p.due = clock_ + sim.loadSecondsMax * 2;  // a time-out takes its time
    } else if (r < sim.timeoutShare + sim.networkErrorShare) {
      p.code = AdErrorCode::NetworkError;
    }
  }
  pending_.push_back(p);
}

void SimulatedAdNetwork::onShowStarted(FullScreen& shown) {
  const AdSimulation& sim = settings().simulation;
  if (fill_ == Fill::Normal && chance(sim.displayFailRate)) {
    // Returning straight after keeps a failed display from earning revenue or a click, and leaves
    // shown untouched from here on.
    failDisplay(AdErrorCode::AdDisplayFailed);
    return;
  }
  if (chance(sim.revenueReportRate)) reportFullScreenRevenue();
  if (chance(sim.clickRate)) click(shown.adUnitId, shown.format);
}

void SimulatedAdNetwork::advance(double seconds) {
  clock_ += seconds;
  const AdSimulation& sim = settings().simulation;
  // Outcomes in the order they fall due; what they start waits for a later frame.
  std::vector<Pending> due;
  // Due entries leave pending_ before any is delivered: a load requested during delivery appends
  // to the vector, which could invalidate an iterator into it.
  for (auto it = pending_.begin(); it != pending_.end();) {
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise push
    // an outcome one frame late.
    if (it->due <= clock_ + 1e-9) {
      due.push_back(*it);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (const Pending& p : due) {
    if (p.fills) {
      fill(p.id, p.format);
      if (!isFullScreen(p.format) && chance(sim.revenueReportRate)) reportRevenue(p.id, p.format);
    } else {
      failLoad(p.id, p.format, p.code);
    }
    // Views refresh on their own, filled or not; the game never asks again.
    if (!isFullScreen(p.format)) refreshes_.push_back({p.id, p.format, clock_ + sim.bannerRefreshSeconds});
  }
  for (auto it = refreshes_.begin(); it != refreshes_.end();) {
    if (it->due <= clock_ + 1e-9) {
      // The new load goes to pending_, already scanned above, so it ends in a later call at the
      // earliest. When unit() finds nothing, the refresh is dropped and that id stops refreshing.
      if (const Unit* u = unit(it->id)) schedule(*u, uniform(sim.loadSecondsMin, sim.loadSecondsMax));
      it = refreshes_.erase(it);
    } else {
      ++it;
    }
  }
  if (const FullScreen* f = fullScreen()) {
    if (f->format == AdFormat::Rewarded && !f->rewarded && f->seconds + 1e-9 >= f->rewardAt) grantReward();
    // Waits for the later of the two times, so with 5 and 30 seconds the advert closes at 30,
    // after the reward granted above.
    if (!attended_ && f->seconds + 1e-9 >= std::max(sim.unattendedSeconds, f->rewardAt)) closeFullScreen();
  }
}

}  // namespace hs
