#pragma once
// The small toolkit the clip synthesiser is built from: a float mix buffer, a seeded noise
// source, envelopes and band-limited additive tones. Internal to the audio module.

#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace hs::synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Our own generator rather than <random>'s distributions, whose output differs between
// standard libraries: the clips must be the same bytes everywhere.
class Noise {
public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  // Uniform in [-1, 1).
  float next();

private:
  uint32_t state_;
};

double midiToHz(double note);

// Attack / hold / exponential tail: rises linearly over `attack`, holds for `hold`, then
// decays with time constant `tau`; zero before 0.
double pluck(double t, double attack, double hold, double tau);
// Attack, decay to `sustain`, held until `gate`, then a linear release.
double adsr(double t, double attack, double decay, double sustain, double gate, double release);

struct Partial {
  double ratio;  // of the fundamental
  double level;
};

// Every event ends on a 2 ms ramp, so a tail cut short by its length never leaves a step.
inline double tailFade(std::size_t n, std::size_t count) {
  constexpr std::size_t kRamp = kRate / 500;
  const std::size_t left = count - n;
  return left >= kRamp ? 1.0 : static_cast<double>(left) / kRamp;
}

class Buffer {
public:
  explicit Buffer(double seconds);
  std::size_t size() const { return data_.size(); }
  double seconds() const { return static_cast<double>(data_.size()) / kRate; }
  float& at(std::size_t i) { return data_[i]; }
  float at(std::size_t i) const { return data_[i]; }
  // When wrapping, writes past the end fold back to the start: the buffer is a loop.
  void setWrap(bool wrap) { wrap_ = wrap; }
  void add(std::size_t i, float v);

  // A tone of partials whose pitch may glide (hzAt(t)), shaped by envelope(t), from `start`
  // seconds for `seconds`. Partials above a safe fraction of the sample rate are left out so
  // gliding tones never alias.
  template <class Hz, class Env>
  void tone(double start, double seconds, const std::vector<Partial>& partials, Hz hzAt, Env envelope) {
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    const std::size_t count = static_cast<std::size_t>(seconds * kRate);
    double phase = 0.0;
    for (std::size_t n = 0; n < count; ++n) {
      const double t = static_cast<double>(n) / kRate;
      const double hz = hzAt(t);
      const double e = envelope(t) * tailFade(n, count);
      if (e != 0.0) {
        double v = 0.0;
        for (const Partial& p : partials) {
          if (p.ratio * hz < kRate * 0.42) v += p.level * std::sin(phase * p.ratio);
        }
        add(first + n, static_cast<float>(v * e));
      }
      phase += 2.0 * kPi * hz / kRate;
      if (phase > 2.0 * kPi * 1024.0) phase -= 2.0 * kPi * 1024.0;
    }
  }

  // Seeded noise through a one-pole low-pass (cutoff in Hz) and optionally a high-pass of the
  // same kind, shaped by envelope(t).
  template <class Env>
  void noise(double start, double seconds, uint32_t seed, double lowPassHz, double highPassHz, Env envelope) {
    Noise rng(seed);
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    const std::size_t count = static_cast<std::size_t>(seconds * kRate);
    const double a = 1.0 - std::exp(-2.0 * kPi * lowPassHz / kRate);
    const double h = highPassHz > 0.0 ? 1.0 - std::exp(-2.0 * kPi * highPassHz / kRate) : 0.0;
    double low = 0.0;
    double rumble = 0.0;
    for (std::size_t n = 0; n < count; ++n) {
      low += a * (rng.next() - low);
      rumble += h * (low - rumble);
      const double e = envelope(static_cast<double>(n) / kRate) * tailFade(n, count);
      add(first + n, static_cast<float>((low - rumble) * e));
    }
  }

  // Unless the buffer is a loop, ramps the outermost milliseconds so playback never starts or
  // ends on a step; then scales so the loudest sample sits at `peakDb` (dBFS).
  AudioClip finish(const std::string& name, double peakDb) const;

private:
  std::vector<float> data_;
  bool wrap_ = false;
};

}  // namespace hs::synth
