#include "platform/audio/Mixer.h"

#include "platform/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace hs {
namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBlock = 1024;  // what the device asks for at a time

Mixer::Samples samplesOf(const char* clip) {
  return std::make_shared<const std::vector<int16_t>>(synthesizeClip(clip)->samples);
}

// Two channels.
Mixer::Samples constant(int16_t value, std::size_t frames) {
  return std::make_shared<const std::vector<int16_t>>(2 * frames, value);
}

// Mixes `seconds` in the device's blocks.
std::vector<int16_t> run(Mixer& m, float seconds) {
  std::vector<int16_t> out(static_cast<std::size_t>(seconds * static_cast<float>(m.rate())) *
                           static_cast<std::size_t>(m.channels()));
  const std::size_t frames = out.size() / static_cast<std::size_t>(m.channels());
  for (std::size_t f = 0; f < frames; f += kBlock)
    m.mix(out.data() + f * static_cast<std::size_t>(m.channels()), std::min(kBlock, frames - f));
  return out;
}

std::size_t clipped(const std::vector<int16_t>& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](int16_t v) { return v >= 32767 || v <= -32768; }));
}

int peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

// A knock-down as the game plays it: the hit, a death cry, the coin and its count, all at once
// over the music, each clip at the level it was made at.
TEST(Mixer, AKnockDownOverTheMusicNeverReachesFullScale) {
  const char* knockDown[] = {"hit", "death_male", "coin", "count"};
  // Added up plainly (as SDL_mixer's channels are), the same sounds pass full scale.
  const auto music = samplesOf("music");
  std::vector<int> sum(music->begin(), music->end());
  for (const char* clip : knockDown) {
    const auto s = samplesOf(clip);
    for (std::size_t i = 0; i < s->size(); ++i) sum[i] += (*s)[i];
  }
  ASSERT_GT(std::count_if(sum.begin(), sum.end(), [](int v) { return std::abs(v) >= 32767; }), 100);

  Mixer m(kRate, 1, 32);
  ASSERT_GE(m.start(music, 1.0f, true), 0);
  for (const char* clip : knockDown) ASSERT_GE(m.start(samplesOf(clip), 1.0f, false), 0);
  const std::vector<int16_t> out = run(m, 1.0f);
  EXPECT_EQ(clipped(out), 0u);
  EXPECT_LE(peak(out), static_cast<int>(std::lround(Mixer::kCeiling * 32768.0f)));
  EXPECT_GT(peak(out), 28000);  // held at the ceiling, not turned right down
}

TEST(Mixer, AMixUnderTheCeilingPassesUntouched) {
  const auto music = samplesOf("music");
  Mixer m(kRate, 1, 32);
  m.start(music, 1.0f, true);
  const std::vector<int16_t> out = run(m, 2.0f);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), music->begin()));
  EXPECT_EQ(m.limiterGain(), 1.0f);
}

TEST(Mixer, TheMusicComesBackToItsLevelSoonAfterTheBurst) {
  Mixer m(kRate, 2, 32);
  m.start(constant(8000, kRate * 5), 1.0f, false);  // a steady tone for the test's length
  m.start(constant(30000, kRate / 10), 1.0f, false);  // a tenth of a second far too loud
  std::vector<int16_t> out = run(m, 0.1f);
  EXPECT_EQ(clipped(out), 0u);
  EXPECT_NEAR(m.limiterGain(), Mixer::kCeiling * 32768.0f / 38000.0f, 0.001f);
  out = run(m, 0.1f);
  EXPECT_GT(out.back(), 8000 * 0.5f);  // on its way back up
  EXPECT_LT(out.back(), 8000 * 0.97f);
  out = run(m, 2.0f);  // some eight release times
  EXPECT_EQ(out.back(), 8000);
  EXPECT_EQ(m.limiterGain(), 1.0f);
}

TEST(Mixer, VoicesEndStopLoopPauseAndHaveAGainOfAtMostOne) {
  Mixer m(kRate, 2, 3);
  const int shot = m.start(constant(1000, 2048), 1.0f, false);
  const int loop = m.start(constant(100, 512), 0.5f, true);
  EXPECT_NE(shot, loop);
  std::vector<int16_t> out(2 * kBlock);
  m.mix(out.data(), kBlock);
  EXPECT_EQ(out[0], 1050);
  EXPECT_TRUE(m.active(shot));
  m.mix(out.data(), kBlock);
  EXPECT_FALSE(m.active(shot));  // after its last frame
  EXPECT_TRUE(m.active(loop));

  m.setPaused(true);
  const int late = m.start(constant(2000, 4096), 2.0f, false);  // started while paused: held too
  m.mix(out.data(), kBlock);
  EXPECT_EQ(peak(out), 0);
  EXPECT_TRUE(m.active(late));
  m.setPaused(false);
  m.mix(out.data(), kBlock);
  EXPECT_EQ(out[0], 2050);  // from its first frame, at a gain of 1

  EXPECT_GE(m.start(constant(1, 64), 1.0f, false), 0);
  EXPECT_EQ(m.start(constant(1, 64), 1.0f, false), -1);  // three voices at most
  m.stop(loop);
  EXPECT_FALSE(m.active(loop));
  const int again = m.start(constant(1, 64), 1.0f, false);
  EXPECT_GT(again, late);  // ids are never reused
  m.setGain(late, 0.0f);
  m.mix(out.data(), kBlock);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(m.start(nullptr, 1.0f, false), -1);
  EXPECT_EQ(m.start(std::make_shared<const std::vector<int16_t>>(1, 5), 1.0f, false), -1);  // not one frame
}

}  // namespace
}  // namespace hs
