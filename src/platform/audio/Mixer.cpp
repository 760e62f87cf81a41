/*
 * Sums the active voices into a float buffer, each at its own gain, then limits the peaks and
 * writes 16-bit output. One mutex guards the voices, the pause flag and the limiter state, so
 * control calls and mix() may come from different threads. mix() only marks a finished voice as
 * ended; start() and stop() remove such voices later.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace hs {

namespace {

// NaN needs its own test, because clamp would pass it through and it would spoil the whole sum.
float clampGain(float gain) { return std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f); }

}  // namespace

// hold_ is the factor the limiter's cut keeps per frame, chosen so that it falls to 1/e in
// kReleaseSeconds; a release of 0.1 s at 44100 Hz would take 4410 frames.
Mixer::Mixer(int rate, int channels, int maxVoices)
    : rate_(std::max(1, rate)),
      channels_(std::max(1, channels)),
      maxVoices_(static_cast<std::size_t>(std::max(0, maxVoices))),
      hold_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, rate))))) {}

int Mixer::start(Samples samples, float gain, bool loop) {
  // At least one whole frame is required, since mix() reads a frame before it compares the
  // position with the length.
  if (!samples || samples->size() < static_cast<std::size_t>(channels_)) return -1;
  std::lock_guard<std::mutex> hold(lock_);
  // Ended voices would otherwise still count against maxVoices_ and block a new one.
  forgetEnded();
  if (voices_.size() >= maxVoices_) return -1;
  Voice v;
  v.id = nextVoice_++;
  v.samples = std::move(samples);
  v.gain = clampGain(gain);
  v.loop = loop;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void Mixer::setGain(int voice, float gain) {
  std::lock_guard<std::mutex> hold(lock_);
  if (Voice* v = find(voice)) v->gain = clampGain(gain);
}

void Mixer::stop(int voice) {
  std::lock_guard<std::mutex> hold(lock_);
  if (Voice* v = find(voice)) v->ended = true;
  forgetEnded();
}

bool Mixer::active(int voice) const {
  std::lock_guard<std::mutex> hold(lock_);
  const Voice* v = find(voice);
  return v && !v->ended;
}

int Mixer::activeCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; }));
}

void Mixer::setPaused(bool paused) {
  std::lock_guard<std::mutex> hold(lock_);
  paused_ = paused;
}

float Mixer::limiterGain() const {
  std::lock_guard<std::mutex> hold(lock_);
  return 1.0f - cut_;
}

void Mixer::mix(int16_t* out, std::size_t frames) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto channels = static_cast<std::size_t>(channels_);
  const std::size_t count = frames * channels;
  // Voice positions and the limiter stay as they are, so sound resumes where it stopped.
  if (paused_) {
    std::fill(out, out + count, int16_t{0});
    return;
  }
  sum_.assign(count, 0.0f);
  for (Voice& v : voices_) {
    if (v.ended) continue;
    const std::vector<int16_t>& pcm = *v.samples;
    const std::size_t length = pcm.size() / channels;
    const float scale = v.gain / 32768.0f;
    for (std::size_t f = 0; f < frames; ++f) {
      const int16_t* in = &pcm[v.frame * channels];
      float* to = &sum_[f * channels];
      for (std::size_t c = 0; c < channels; ++c) to[c] += static_cast<float>(in[c]) * scale;
      // A looping voice wraps to frame 0 inside the block, so there is no gap at the seam.
      if (++v.frame < length) continue;
      v.frame = 0;
      if (!v.loop) {
        v.ended = true;
        break;
      }
    }
  }
  for (std::size_t f = 0; f < frames; ++f) {
    const float* frame = &sum_[f * channels];
    float peak = 0.0f;
    for (std::size_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
    // The share to remove so that the peak lands on the ceiling: with a ceiling of 0.9, a peak of
    // 1.5 gives a cut of 0.4, and 1.5 times 0.6 is 0.9.
    const float cut = peak > kCeiling ? 1.0f - kCeiling / peak : 0.0f;
    // Down at once, so no sample passes the ceiling; back up slowly, so the music does not pump.
    // The cut itself decays (a gain creeping up to 1 would stall a step short of it in floats).
    cut_ = std::max(cut, cut_ * hold_);
    // Ends the decay once the cut is negligible, so quiet sound gets a gain of exactly 1.
    if (cut_ < 1e-4f && cut == 0.0f) cut_ = 0.0f;
    const float gain = 1.0f - cut_;
    for (std::size_t c = 0; c < channels; ++c) {
      // Full scale times 32768 is one more than int16_t can hold, so the clamp must come before
      // the conversion. All channels share one gain, which keeps their balance.
      const float s = std::clamp(frame[c] * gain * 32768.0f, -32768.0f, 32767.0f);
      out[f * channels + c] = static_cast<int16_t>(std::lrint(s));
    }
  }
}

Mixer::Voice* Mixer::find(int voice) {
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::find(int voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

// Only on the game's thread, so sample data is never freed on the device's.
void Mixer::forgetEnded() {
  std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

}  // namespace hs
