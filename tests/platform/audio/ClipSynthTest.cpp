/*
 * Judges the synthesised clips by measuring their samples, not by comparing them with stored
 * recordings. The checks cover length, loudness, quiet ends, repeatability, the point where the
 * music loops, and the pitch of the two cries. The helpers turn samples into figures: rms gives a
 * level, and pitchAt gives a frequency that is compared between moments and between voices.
 */
#include "platform/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace hs {
namespace {

struct Expected {
  const char* name;
  float minSeconds;
  float maxSeconds;
};

// A new clip needs a row here with the range its length may fall in, since the number of rows is
// checked against synthClipNames().
constexpr Expected kClips[] = {
    {"click", 0.01f, 0.1f},     {"coin", 0.2f, 0.8f},    {"death_male", 0.4f, 1.0f},
    {"death_female", 0.4f, 1.0f}, {"hit", 0.15f, 0.6f},  {"fanfare", 1.3f, 1.7f},
    {"count", 0.5f, 0.7f},      {"purchase", 0.5f, 1.2f}, {"music", 8.0f, 16.0f},
};

// -1 dBFS.
constexpr int kPeakLimit = 29204;

// Sums in double because one square can reach 2^30, so a few loud samples would overflow a 32-bit
// total.
double rms(const std::vector<int16_t>& s) {
  double sum = 0.0;
  for (int16_t v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(ClipSynth, EveryClipIsAudibleBelowFullScaleAndStartsAndEndsQuietly) {
  ASSERT_EQ(synthClipNames().size(), std::size(kClips));
  for (const Expected& e : kClips) {
    ClipRef clip = synthesizeClip(e.name);
    ASSERT_TRUE(clip) << e.name;
    EXPECT_EQ(clip->name, e.name);
    EXPECT_EQ(clip->sampleRate, 44100) << e.name;
    EXPECT_EQ(clip->channels, 1) << e.name;
    EXPECT_GE(clip->length(), e.minSeconds) << e.name;
    EXPECT_LE(clip->length(), e.maxSeconds) << e.name;
    EXPECT_GT(rms(clip->samples), 300.0) << e.name;  // about -40 dBFS
    const auto [lo, hi] = std::minmax_element(clip->samples.begin(), clip->samples.end());
    // Widened to int first, so that a lowest sample of -32768 gives a peak of 32768, which 16 bits
    // cannot hold.
    EXPECT_LT(std::max(-static_cast<int>(*lo), static_cast<int>(*hi)), kPeakLimit) << e.name;
    // A clip that starts or ends far from zero makes an audible click. The music is left out
    // because it loops; its ends have to fit each other, which MusicLoopsWithoutASeam checks.
    if (std::string_view(e.name) != "music") {
      EXPECT_LT(std::abs(clip->samples.front()), 100) << e.name;
      EXPECT_LT(std::abs(clip->samples.back()), 100) << e.name;
    }
  }
  EXPECT_FALSE(synthesizeClip("kazoo"));
}

TEST(ClipSynth, SameBytesEveryRun) {
  for (std::string_view name : synthClipNames()) {
    EXPECT_EQ(synthesizeClip(name)->samples, synthesizeClip(name)->samples) << name;
  }
}

TEST(ClipSynth, MusicLoopsWithoutASeam) {
  const ClipRef music = synthesizeClip("music");
  const std::vector<int16_t>& s = music->samples;
  ASSERT_GT(s.size(), 3u);
  // Across the seam the wave must move no faster, and bend no sharper, than anywhere inside.
  int maxStep = 0;
  int maxBend = 0;
  // Starts at 2 because the bend needs two earlier samples. For 0, 10, 30 the step is 20 and the
  // bend is 30 - 20 + 0 = 10.
  for (std::size_t i = 2; i < s.size(); ++i) {
    maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    maxBend = std::max(maxBend, std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
  }
  const std::size_t n = s.size();
  EXPECT_LE(std::abs(s[0] - s[n - 1]), maxStep);
  // Two groups of three neighbouring samples span the seam, one ending on s[0] and one on s[1], so
  // both are checked.
  EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), maxBend);
  EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), maxBend);
}

// The strongest period in a window, by autocorrelation, as a frequency.
double pitchAt(const std::vector<int16_t>& s, double seconds) {
  const std::size_t start = static_cast<std::size_t>(seconds * 44100);
  constexpr std::size_t kWindow = 1024;
  // Lags 50 to 449 cover about 882 Hz down to 98 Hz. The sums read up to 1472 samples past start,
  // so the clip must last at least 0.034 seconds beyond the moment asked for.
  std::vector<double> r(450, 0.0);
  for (std::size_t lag = 50; lag < r.size(); ++lag) {
    for (std::size_t i = 0; i < kWindow; ++i) r[lag] += static_cast<double>(s[start + i]) * s[start + i + lag];
  }
  const double best = *std::max_element(r.begin(), r.end());
  // The first lag close to the best, so a multiple of the period is not taken for it.
  for (std::size_t lag = 51; lag + 1 < r.size(); ++lag) {
    // A wave with a period of 100 samples matches itself almost as well at 200 and 300. Taking the
    // first peak above 90% of the best gives 100, or 441 Hz.
    if (r[lag] > 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return 44100.0 / lag;
  }
  return 0.0;
}

TEST(ClipSynth, CriesFallAndTheFemaleOneIsHigher) {
  const auto male = synthesizeClip("death_male")->samples;
  const auto female = synthesizeClip("death_female")->samples;
  // Only ratios are compared, so the cries can be retuned freely as long as each falls and the two
  // stay apart.
  const double maleEarly = pitchAt(male, 0.1), maleLate = pitchAt(male, 0.5);
  const double femaleEarly = pitchAt(female, 0.1), femaleLate = pitchAt(female, 0.5);
  EXPECT_GT(maleEarly, 1.3 * maleLate);
  EXPECT_GT(femaleEarly, 1.3 * femaleLate);
  EXPECT_GT(femaleEarly, 1.5 * maleEarly);
  EXPECT_GT(femaleLate, 1.5 * maleLate);
}

}  // namespace
}  // namespace hs
