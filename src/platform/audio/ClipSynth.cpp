/*
 * Renders the built-in sounds by adding shaped tones and noise to a Buffer, whose finish() makes
 * the named clip. synthesizeClip() picks the recipe by name and shares the result as an immutable
 * clip. Times are in seconds, envelopes count from the start of their own tone, and the noise
 * seeds are fixed constants.
 */
#include "platform/audio/ClipSynth.h"

#include "platform/audio/MusicSynth.h"
#include "platform/audio/SynthKit.h"

#include <array>
#include <cmath>

namespace hs {

namespace {

using namespace synth;

// A new sound needs a name here and a branch in synthesizeClip(); with the name alone, ClipLibrary
// would store an empty clip.
constexpr std::array<std::string_view, 9> kNames = {
    "click", "coin", "death_male", "death_female", "hit", "fanfare", "count", "purchase", "music"};

// tone() takes pitch as a function of time, so this wraps a fixed one. The value is captured by
// copy, as the argument is gone once the outer call returns.
const auto kConstant = [](double hz) { return [hz](double) { return hz; }; };

AudioClip makeClick() {
  Buffer b(0.04);
  b.tone(0.0, 0.04, {{1.0, 1.0}, {2.7, 0.35}, {4.1, 0.15}}, kConstant(1900.0),
         [](double t) { return pluck(t, 0.0008, 0.0, 0.006); });
  b.noise(0.0, 0.012, 11u, 6000.0, 1500.0, [](double t) { return 0.3 * pluck(t, 0.0003, 0.0, 0.002); });
  return b.finish("click", -6.0);
}

AudioClip makeCoin() {
  Buffer b(0.55);
  const std::vector<Partial> ping = {{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.1}, {4.0, 0.05}};
  b.tone(0.0, 0.25, ping, kConstant(midiToHz(83)), [](double t) { return 0.8 * pluck(t, 0.002, 0.04, 0.03); });
  // Starts at 0.08 s while the first note still rings, five semitones higher, and its 0.47 s end
  // exactly with the buffer at 0.55 s.
  b.tone(0.08, 0.47, ping, kConstant(midiToHz(88)), [](double t) { return pluck(t, 0.002, 0.03, 0.12); });
  return b.finish("coin", -3.0);
}

// A vowel sung on a falling pitch: a glottal-like source whose harmonics are weighted by
// three formant resonances, so it reads as a voice rather than a siren.
AudioClip makeCry(const char* name, double fromHz, double toHz, std::array<double, 3> formants, uint32_t seed) {
  constexpr double kSeconds = 0.7;
  Buffer b(kSeconds);
  const auto pitch = [&](double t) {
    // The glide is geometric, so equal times cover equal musical intervals: from 300 to 140 Hz it
    // passes about 205 Hz at 0.3 s, before vibrato, then holds 140 from 0.6 s on.
    const double glide = fromHz * std::pow(toHz / fromHz, std::min(t / 0.6, 1.0));
    const double scoop = t < 0.06 ? 0.9 + 0.1 * t / 0.06 : 1.0;
    return glide * scoop * (1.0 + 0.02 * std::sin(2.0 * kPi * 6.0 * t));
  };
  // Each resonance gives its full level at its centre and half of it one width away: the 700 Hz
  // formant adds 1.0 at 700 Hz and 0.5 at 810 Hz.
  const auto formantGain = [&](double hz) {
    double g = 0.0;
    const std::array<double, 3> levels = {1.0, 0.7, 0.35};
    const std::array<double, 3> widths = {110.0, 140.0, 220.0};
    for (int i = 0; i < 3; ++i) {
      const double x = (hz - formants[i]) / widths[i];
      g += levels[i] / (1.0 + x * x);
    }
    return g;
  };
  double phase = 0.0;
  for (std::size_t n = 0; n < b.size(); ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double f0 = pitch(t);
    const double env = adsr(t, 0.025, 0.15, 0.7, 0.45, 0.2);
    double v = 0.0;
    // Stays below half the sample rate, above which harmonics would fold back as false tones. At
    // 44100 Hz the limit is 18522 Hz, so a 560 Hz pitch gets 33 harmonics and a 300 Hz one all 40.
    for (int k = 1; k <= 40 && k * f0 < kRate * 0.42; ++k) {
      // The 0.15 floor keeps harmonics between the formants from vanishing, and dividing by k
      // weakens the higher ones.
      v += (0.15 + formantGain(k * f0)) / k * std::sin(phase * k);
    }
    b.add(n, static_cast<float>(v * env));
    // Phase is summed step by step because the pitch moves; computing it as pitch times elapsed
    // time would bend the frequency. The harmonics are multiples of this one phase, so they stay
    // aligned.
    phase += 2.0 * kPi * f0 / kRate;
  }
  // A breath of air through the vowel.
  b.noise(0.0, kSeconds, seed, formants[1] * 1.5, formants[0] * 0.5,
          [](double t) { return 0.04 * adsr(t, 0.02, 0.1, 0.6, 0.45, 0.2); });
  return b.finish(name, -3.0);
}

AudioClip makeHit() {
  Buffer b(0.4);
  // The pitch drops quickly from 155 Hz towards 45 Hz, passing about 85 Hz after 0.04 s.
  b.tone(0.0, 0.4, {{1.0, 1.0}, {2.0, 0.2}, {3.0, 0.05}}, [](double t) { return 45.0 + 110.0 * std::exp(-t / 0.04); },
         [](double t) { return pluck(t, 0.002, 0.01, 0.09); });
  b.noise(0.0, 0.2, 23u, 2500.0, 200.0, [](double t) { return 0.6 * pluck(t, 0.001, 0.005, 0.025); });
  b.noise(0.0, 0.06, 29u, 5000.0, 1200.0, [](double t) { return 0.3 * pluck(t, 0.0005, 0.0, 0.008); });
  return b.finish("hit", -3.0);
}

AudioClip makeFanfare() {
  Buffer b(1.6);
  const std::vector<Partial> brass = {{1, 1.0}, {2, 0.6}, {3, 0.45}, {4, 0.3}, {5, 0.2}, {6, 0.12}, {7, 0.08}, {8, 0.05}};
  const std::array<int, 3> run = {72, 76, 79};
  for (std::size_t i = 0; i < run.size(); ++i) {
    // Notes start 0.13 s apart and last 0.2 s, so neighbours overlap; the held chord enters at
    // 0.39 s, where a fourth note would.
    b.tone(0.13 * static_cast<double>(i), 0.2, brass, kConstant(midiToHz(run[i])),
           [](double t) { return 0.8 * adsr(t, 0.015, 0.04, 0.7, 0.12, 0.05); });
  }
  const double held = 0.39;
  const auto top = [](double t) {
    // The vibrato enters at 0.3 s, where its 5 Hz sine has done one and a half cycles and crosses
    // zero, so the pitch does not jump.
    const double depth = t > 0.3 ? 0.004 : 0.0;
    return midiToHz(84) * (1.0 + depth * std::sin(2.0 * kPi * 5.0 * t));
  };
  b.tone(held, 1.2, brass, top, [](double t) { return adsr(t, 0.02, 0.1, 0.75, 0.8, 0.35); });
  for (int note : {60, 72, 76, 79}) {
    b.tone(held, 1.2, brass, kConstant(midiToHz(note)), [](double t) { return 0.3 * adsr(t, 0.04, 0.1, 0.8, 0.8, 0.35); });
  }
  return b.finish("fanfare", -3.0);
}

// Coins tumbling onto a counter: quick alternating ticks that climb as the total grows.
AudioClip makeCount() {
  Buffer b(0.65);
  constexpr int kTicks = 20;
  for (int i = 0; i < kTicks; ++i) {
    // The base climbs by a factor of about 1.39 over the 20 ticks, and odd ticks sound roughly a
    // fourth higher: tick 0 is 1800 Hz, tick 19 about 3340 Hz.
    const double hz = 1800.0 * std::pow(2.0, i / 40.0) * (i % 2 ? 1.335 : 1.0);
    const double level = 0.6 + 0.4 * i / (kTicks - 1);
    b.tone(0.03 * i, 0.06, {{1.0, 1.0}, {2.0, 0.3}, {3.01, 0.12}}, kConstant(hz),
           [level](double t) { return level * pluck(t, 0.0008, 0.002, 0.009); });
  }
  return b.finish("count", -4.0);
}

// A struck bell: inharmonic partials, the higher ones dying faster.
void bell(Buffer& b, double start, double hz, double level) {
  const std::array<Partial, 5> partials = {{{1.0, 1.0}, {2.0, 0.6}, {2.76, 0.45}, {5.4, 0.25}, {8.93, 0.12}}};
  for (const Partial& p : partials) {
    // The decay time shrinks as the ratio grows: about 0.27 s for ratio 1 and 0.095 s for 8.93.
    const double tau = 0.35 / (1.0 + 0.3 * p.ratio);
    // The length assumes a one-second buffer, as makePurchase() makes, so start must stay below 1.
    b.tone(start, 1.0 - start, {{1.0, p.level}}, kConstant(hz * p.ratio),
           [level, tau](double t) { return level * pluck(t, 0.001, 0.0, tau); });
  }
}

AudioClip makePurchase() {
  Buffer b(1.0);
  // The drawer's mechanical clack, twice, then the chime.
  b.noise(0.0, 0.05, 31u, 3500.0, 500.0, [](double t) { return 0.5 * pluck(t, 0.001, 0.004, 0.012); });
  b.noise(0.06, 0.05, 37u, 3000.0, 400.0, [](double t) { return 0.4 * pluck(t, 0.001, 0.004, 0.012); });
  bell(b, 0.08, midiToHz(86), 1.0);
  bell(b, 0.16, midiToHz(90), 0.7);
  return b.finish("purchase", -3.0);
}

}  // namespace

std::span<const std::string_view> synthClipNames() { return kNames; }

// Nothing is cached: each call renders the sound again, so callers should keep the result.
ClipRef synthesizeClip(std::string_view name) {
  AudioClip clip;
  if (name == "click") clip = makeClick();
  else if (name == "coin") clip = makeCoin();
  else if (name == "death_male") clip = makeCry("death_male", 300.0, 140.0, {700.0, 1150.0, 2500.0}, 41u);
  else if (name == "death_female") clip = makeCry("death_female", 560.0, 300.0, {850.0, 1300.0, 2900.0}, 43u);
  else if (name == "hit") clip = makeHit();
  else if (name == "fanfare") clip = makeFanfare();
  else if (name == "count") clip = makeCount();
  else if (name == "purchase") clip = makePurchase();
  else if (name == "music") clip = makeMusic();
  else return nullptr;
  return std::make_shared<const AudioClip>(std::move(clip));
}

}  // namespace hs
