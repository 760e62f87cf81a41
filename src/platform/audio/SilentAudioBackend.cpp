/*
 * Keeps voices as start times and lengths on a clock that only update() moves, so a one-shot ends
 * when enough simulated time has passed. Stopping or ending a voice leaves its entry in the start
 * record.
 */
#include "platform/audio/SilentAudioBackend.h"

namespace hs {

namespace {
constexpr std::size_t kStartedLimit = 10000;
}

int SilentAudioBackend::startVoice(const ClipRef& clip, float gain, bool loop) {
  if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return -1;
  const int id = nextVoice_++;
  // The length is in seconds: 22050 frames at 44100 Hz last 0.5. The rate check above keeps the
  // divisor positive.
  active_[id] = Voice{clock_, static_cast<double>(clip->frames()) / clip->sampleRate, gain, loop};
  if (started_.size() >= kStartedLimit) {
    started_.erase(started_.begin(), started_.begin() + kStartedLimit / 2);
  }
  started_.push_back({id, clip->name, gain, loop, clock_});
  return id;
}

void SilentAudioBackend::setVoiceGain(int voice, float gain) {
  auto it = active_.find(voice);
  if (it != active_.end()) it->second.gain = gain;
}

void SilentAudioBackend::stopVoice(int voice) { active_.erase(voice); }

bool SilentAudioBackend::voiceActive(int voice) const { return active_.count(voice) != 0; }

float SilentAudioBackend::voiceGain(int voice) const {
  auto it = active_.find(voice);
  return it == active_.end() ? 0.0f : it->second.gain;
}

void SilentAudioBackend::update(float dt) {
  // While paused the clock stands still, so no voice ages.
  if (paused_ || dt <= 0.0f) return;
  clock_ += dt;
  for (auto it = active_.begin(); it != active_.end();) {
    const Voice& v = it->second;
    if (!v.loop && clock_ - v.startedAt >= v.length) {
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace hs
