#pragma once
// The game's own mix of every sounding voice into one stream of interleaved signed 16-bit frames,
// the device's format. Voices add up in floating point and the master limiter keeps the sum under
// its ceiling: a peak that would pass it turns the master gain down at once, and the gain comes
// back to 1 over `kReleaseSeconds` once the peaks are gone. Music with effects over it therefore
// never clips, and a mix that stays under the ceiling passes through untouched.
//
// The device's thread calls mix(); the game's thread starts, changes and stops voices. One lock
// keeps them apart; sample data is shared, so mixing never copies a clip.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace hs {

class Mixer {
public:
  using Samples = std::shared_ptr<const std::vector<int16_t>>;

  static constexpr float kCeiling = 0.89f;  // of full scale: -1 dBFS
  static constexpr float kReleaseSeconds = 0.25f;

  // Frames carry `channels` interleaved samples; `maxVoices` sound at once at most.
  Mixer(int rate, int channels, int maxVoices);

  int rate() const { return rate_; }
  int channels() const { return channels_; }

  // Samples in the mixer's own rate and channel layout. Returns the voice's id (never reused),
  // or -1 when nothing plays: no samples, or every voice taken. Gains are clamped to 0..1.
  int start(Samples samples, float gain, bool loop);
  void setGain(int voice, float gain);
  void stop(int voice);
  // Playing, or held by the pause; a one-shot ends after its last frame.
  bool active(int voice) const;
  int activeCount() const;
  // Paused, the mix is silence and every voice keeps its place, including ones started meanwhile.
  void setPaused(bool paused);

  // Fills `frames` frames.
  void mix(int16_t* out, std::size_t frames);
  // The master gain the limiter applies now (1 when it is at rest).
  float limiterGain() const;

private:
  struct Voice {
    int id = -1;
    Samples samples;
    std::size_t frame = 0;
    float gain = 1.0f;
    bool loop = false;
    bool ended = false;
  };

  Voice* find(int voice);
  const Voice* find(int voice) const;
  void forgetEnded();

  const int rate_;
  const int channels_;
  const std::size_t maxVoices_;
  const float hold_;  // the share of the limiter's cut that is left after each frame
  mutable std::mutex lock_;
  std::vector<Voice> voices_;
  std::vector<float> sum_;
  float cut_ = 0.0f;  // the limiter's master gain is 1 - cut_
  bool paused_ = false;
  int nextVoice_ = 1;
};

}  // namespace hs
