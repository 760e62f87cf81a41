#include "platform/audio/MusicSynth.h"

#include "platform/audio/SynthKit.h"

#include <array>
#include <cmath>
#include <vector>

namespace hs::synth {

namespace {

// 140 beats a minute makes a beat exactly 18900 samples, so the loop length is a whole number
// of samples and every note lands on a sample.
constexpr double kBeat = 60.0 / 140.0;
constexpr double kEighth = kBeat / 2.0;
constexpr int kBars = 8;
constexpr double kLoop = kBars * 4 * kBeat;

struct Note {
  int midi;  // -1 rests
  int eighths;
};

// C, G, Am, F, C, F, G, C: roots in the bass octave.
constexpr std::array<int, kBars> kRoots = {36, 43, 45, 41, 36, 41, 43, 36};
constexpr std::array<std::array<int, 3>, kBars> kChords = {{
    {60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69},
    {60, 64, 67}, {60, 65, 69}, {59, 62, 67}, {60, 64, 67},
}};

const std::vector<Note>& melody() {
  static const std::vector<Note> notes = {
      {76, 1}, {79, 1}, {84, 2}, {79, 1}, {76, 1}, {79, 2},           // C
      {74, 1}, {79, 1}, {83, 2}, {81, 1}, {79, 1}, {74, 2},           // G
      {72, 1}, {76, 1}, {81, 2}, {79, 1}, {76, 1}, {72, 2},           // Am
      {77, 1}, {81, 1}, {84, 2}, {81, 1}, {79, 1}, {77, 1}, {76, 1},  // F
      {76, 1}, {79, 1}, {84, 1}, {86, 1}, {88, 2}, {84, 2},           // C
      {81, 1}, {84, 1}, {77, 2}, {81, 1}, {79, 1}, {77, 2},           // F
      {79, 1}, {77, 1}, {76, 1}, {74, 1}, {71, 2}, {74, 2},           // G
      {72, 3}, {76, 1}, {79, 2}, {-1, 2},                             // C, breathing into the top
  };
  return notes;
}

const std::vector<Partial> kLead = {{1, 1.0}, {2, 0.45}, {3, 0.3}, {4, 0.12}, {5, 0.1}, {6, 0.04}};
const std::vector<Partial> kBass = {{1, 1.0}, {2, 0.5}, {3, 0.11}, {4, 0.08}, {5, 0.04}};
const std::vector<Partial> kKeys = {{1, 1.0}, {2, 0.3}, {3, 0.15}, {4, 0.05}};

void lead(Buffer& b) {
  double at = 0.0;
  for (const Note& n : melody()) {
    const double length = n.eighths * kEighth;
    if (n.midi >= 0) {
      const double hz = midiToHz(n.midi);
      // A touch of delayed vibrato on the longer notes keeps them alive.
      const auto pitch = [hz](double t) {
        const double depth = t > 0.15 ? 0.003 : 0.0;
        return hz * (1.0 + depth * std::sin(2.0 * kPi * 5.5 * t));
      };
      const double gate = length * 0.85;
      b.tone(at, gate + 0.05, kLead, pitch, [gate](double t) { return 0.32 * adsr(t, 0.006, 0.08, 0.7, gate, 0.05); });
    }
    at += length;
  }
}

void bass(Buffer& b) {
  constexpr std::array<int, 4> kSteps = {0, 7, 12, 7};
  for (int bar = 0; bar < kBars; ++bar) {
    for (int beat = 0; beat < 4; ++beat) {
      const double hz = midiToHz(kRoots[bar] + kSteps[beat]);
      const double at = (bar * 4 + beat) * kBeat;
      b.tone(at, kBeat, kBass, [hz](double) { return hz; },
             [](double t) { return 0.4 * pluck(t, 0.004, 0.05, 0.18) * (t < kBeat - 0.02 ? 1.0 : (kBeat - t) / 0.02); });
    }
  }
}

// Short chord stabs on the off-beats: the bounce of the tune.
void keys(Buffer& b) {
  for (int bar = 0; bar < kBars; ++bar) {
    for (int beat = 0; beat < 4; ++beat) {
      const double at = (bar * 4 + beat) * kBeat + kEighth;
      for (int note : kChords[bar]) {
        const double hz = midiToHz(note);
        b.tone(at, 0.2, kKeys, [hz](double) { return hz; }, [](double t) { return 0.09 * pluck(t, 0.003, 0.02, 0.04); });
      }
    }
  }
}

void drums(Buffer& b) {
  uint32_t seed = 101u;
  for (int beat = 0; beat < kBars * 4; ++beat) {
    const double at = beat * kBeat;
    if (beat % 2 == 0) {
      b.tone(at, 0.3, {{1.0, 1.0}}, [](double t) { return 50.0 + 90.0 * std::exp(-t / 0.03); },
             [](double t) { return 0.45 * pluck(t, 0.002, 0.01, 0.07); });
    } else {
      b.tone(at, 0.15, {{1.0, 1.0}}, [](double) { return 190.0; }, [](double t) { return 0.12 * pluck(t, 0.001, 0.0, 0.03); });
      b.noise(at, 0.2, seed++, 6000.0, 900.0, [](double t) { return 0.3 * pluck(t, 0.001, 0.0, 0.04); });
    }
    for (int half = 0; half < 2; ++half) {
      const double level = half ? 0.12 : 0.06;
      b.noise(at + half * kEighth, 0.06, seed++, 12000.0, 6000.0,
              [level](double t) { return level * pluck(t, 0.0005, 0.0, 0.012); });
    }
  }
}

}  // namespace

AudioClip makeMusic() {
  Buffer b(kLoop);
  // Tails of the last bar ring on into the first, as they do when the loop plays again.
  b.setWrap(true);
  bass(b);
  keys(b);
  lead(b);
  drums(b);
  return b.finish("music", -6.0);
}

}  // namespace hs::synth
