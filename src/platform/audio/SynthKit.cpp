/*
 * Supplies the arithmetic under the synthesised clips: noise, pitch, envelopes and the buffer that
 * sums them. Events are added as floats with no limit on their sum, and finish() alone brings the
 * result to a chosen peak and to 16 bits.
 */
#include "platform/audio/SynthKit.h"

#include <algorithm>
#include <cmath>

namespace hs::synth {

// The shifts map only zero to zero, so the nonzero seed keeps the state from sticking there.
float Noise::next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
}

// Note 69 is 440 Hz and each 12 steps double it: 81 gives 880.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double pluck(double t, double attack, double hold, double tau) {
  if (t < 0.0) return 0.0;
  // A zero `attack` never reaches this division, as t is at least 0 here.
  if (t < attack) return t / attack;
  if (t < attack + hold) return 1.0;
  return std::exp(-(t - attack - hold) / tau);
}

double adsr(double t, double attack, double decay, double sustain, double gate, double release) {
  const auto level = [&](double x) {
    if (x < attack) return x / attack;
    if (x < attack + decay) return 1.0 - (1.0 - sustain) * (x - attack) / decay;
    return sustain;
  };
  if (t < 0.0) return 0.0;
  if (t < gate) return level(t);
  const double r = (t - gate) / release;
  // The release starts from the level reached at `gate`: with an attack of 0.1 and a gate of 0.05
  // it falls from 0.5, not from `sustain`.
  return r >= 1.0 ? 0.0 : level(gate) * (1.0 - r);
}

Buffer::Buffer(double seconds) : data_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f) {}

void Buffer::add(std::size_t i, float v) {
  if (data_.empty()) return;
  if (i >= data_.size()) {
    if (!wrap_) return;
    i %= data_.size();
  }
  data_[i] += v;
}

AudioClip Buffer::finish(const std::string& name, double peakDb) const {
  // Every envelope already starts and ends at rest; the ramps are a safety net, short at the
  // front so attacks keep their snap. They go on before scaling, so the peak is the true one.
  const std::size_t n = data_.size();
  // 44 samples at the front and 220 at the end; the n / 2 cap keeps the ramps of a very short clip
  // from overlapping.
  const std::size_t fadeIn = wrap_ ? 0 : std::min<std::size_t>(kRate / 1000, n / 2);
  const std::size_t fadeOut = wrap_ ? 0 : std::min<std::size_t>(kRate / 200, n / 2);
  std::vector<double> shaped(data_.begin(), data_.end());
  double peak = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i < fadeIn) shaped[i] *= static_cast<double>(i) / fadeIn;
    const std::size_t fromEnd = n - 1 - i;
    if (fromEnd < fadeOut) shaped[i] *= static_cast<double>(fromEnd) / fadeOut;
    peak = std::max(peak, std::fabs(shaped[i]));
  }
  // A `peakDb` of -6 puts the peak at about 0.501 of full scale. A silent buffer gets gain 0
  // instead of a division by zero.
  const double gain = peak > 0.0 ? std::pow(10.0, peakDb / 20.0) / peak : 0.0;

  AudioClip clip;
  clip.name = name;
  clip.sampleRate = kRate;
  clip.channels = 1;
  clip.samples.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    clip.samples[i] = static_cast<int16_t>(std::lround(std::clamp(shaped[i] * gain, -1.0, 1.0) * 32767.0));
  }
  return clip;
}

}  // namespace hs::synth
