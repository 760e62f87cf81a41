#pragma once
// A backend without a device: voices run on a simulated clock advanced by update(), and every
// started voice is recorded so tests and headless runs can see what the game asked to hear.

#include "platform/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace hs {

struct StartedVoice {
  int voice = -1;
  std::string clip;
  float gain = 0.0f;
  bool loop = false;
  double startedAt = 0.0;  // simulated seconds
};

class SilentAudioBackend : public AudioBackend {
public:
  int startVoice(const ClipRef& clip, float gain, bool loop) override;
  void setVoiceGain(int voice, float gain) override;
  void stopVoice(int voice) override;
  bool voiceActive(int voice) const override;
  void setPaused(bool paused) override { paused_ = paused; }
  void update(float dt) override;

  // Oldest first. Bounded like the log's capture: a long headless run drops the oldest half.
  const std::vector<StartedVoice>& started() const { return started_; }
  void clearStarted() { started_.clear(); }
  // The gain a sounding voice has now; 0 for one that is not sounding.
  float voiceGain(int voice) const;
  int activeVoiceCount() const { return static_cast<int>(active_.size()); }
  double time() const { return clock_; }
  bool paused() const { return paused_; }

private:
  struct Voice {
    double startedAt;
    double length;
    float gain;
    bool loop;
  };

  std::map<int, Voice> active_;
  std::vector<StartedVoice> started_;
  double clock_ = 0.0;
  bool paused_ = false;
  int nextVoice_ = 1;
};

}  // namespace hs
