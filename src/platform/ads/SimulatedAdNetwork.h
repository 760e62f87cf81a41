#pragma once
// The desktop game's network: a seeded simulation of fills, failures with real-looking codes,
// latency, display failures, clicks and revenue reports, from the "simulation" settings. With
// a window attached the player closes full-screen adverts; without one they close themselves.

#include <cstdint>
#include <random>

#include "platform/ads/AdNetwork.h"

namespace hs {

class SimulatedAdNetwork : public AdNetwork {
public:
  enum class Fill { Normal, Never, Always };

  SimulatedAdNetwork(Log& log, AdSettings settings, uint64_t seed, Fill fill = Fill::Normal);

  // True while a window draws the adverts and lets the player close them.
  void setAttended(bool attended) { attended_ = attended; }

protected:
  void onLoadRequested(Unit& unit) override;
  void onShowStarted(FullScreen& shown) override;
  void advance(double seconds) override;

private:
  struct Pending {
    std::string id;
    AdFormat format;
    double due;
    bool fills;
    AdErrorCode code;
  };
  double uniform(double a, double b);
  bool chance(double p);
  void schedule(const Unit& unit, double delay);

  std::mt19937_64 rng_;
  Fill fill_;
  bool attended_ = false;
  double clock_ = 0.0;
  std::vector<Pending> pending_;
  struct Refresh {
    std::string id;
    AdFormat format;
    double due;
  };
  std::vector<Refresh> refreshes_;
};

}  // namespace hs
