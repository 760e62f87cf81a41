#pragma once
// The network of tests and scenarios: initialisation completes at the next frame, and every
// other outcome is the script's to decide. Loads wait until the script fills or fails them.

#include "platform/ads/AdNetwork.h"

namespace hs {

class ScriptedAdNetwork : public AdNetwork {
public:
  ScriptedAdNetwork(Log& log, AdSettings settings);

  // The oldest load in flight of the format ends; false when none is in flight.
  bool fillPending(AdFormat format);
  bool failPending(AdFormat format, AdErrorCode code);
  // The advert on screen runs to its end: its revenue, its reward (rewarded), then it closes.
  bool finish();
};

}  // namespace hs
