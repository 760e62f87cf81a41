#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/FramePacer.h"

namespace hs::test {
namespace {

using Ms = std::chrono::duration<double, std::milli>;

struct Step {
  double endsAtMs;  // when the frame ended, from the loop's start
  bool drawn;
  double waitMs;    // how long the pacer has the loop wait after it
};

struct PacingCase {
  std::string name;
  PacingConfig config;
  std::vector<Step> steps;
};

// The first frame never waits; after it each frame is due one period after the previous one
// was due, whatever its own length, and a late one is followed at once.
TEST(FramePacerTest, WaitsUntilTheNextFrameIsDue) {
  const std::vector<PacingCase> cases = {
      {"display refresh, no vsync", {-1, 50, false},
       {{5, true, 0}, {10, true, 15}, {27, true, 18}, {48, true, 17}}},
      {"unknown refresh is 60 Hz", {-1, 0, false}, {{0, true, 0}, {4, true, 12.6667}}},
      {"a late frame goes on at once", {-1, 50, false},
       {{0, true, 0}, {5, true, 15}, {45, true, 0}, {50, true, 15}}},
      {"vsync: the swap paces, the pacer only holds back faster frames", {-1, 50, true},
       {{0, true, 0}, {20, true, 0}, {40, true, 0}, {45, true, 13}}},
      {"--fps 25 on a 50 Hz display", {25, 50, false}, {{0, true, 0}, {10, true, 30}}},
      {"--fps 0 never waits", {0, 50, false}, {{0, true, 0}, {1, true, 0}, {2, true, 0}}},
      {"hidden: paced at the refresh rate even when unlimited", {0, 50, false},
       {{0, false, 0}, {1, false, 19}, {20, true, 0}, {21, true, 0}}},
      {"hidden with vsync: no swap waits, the pacer does", {-1, 50, true},
       {{0, true, 0}, {1, false, 19}, {21, false, 19}}},
  };
  for (const PacingCase& c : cases) {
    FramePacer pacer(c.config);
    const FramePacer::Clock::time_point start{};
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      const auto now = start + std::chrono::duration_cast<FramePacer::Clock::duration>(Ms(s.endsAtMs));
      const auto until = pacer.next(now, s.drawn);
      EXPECT_NEAR(Ms(until - now).count(), s.waitMs, 1e-3) << c.name << ", frame " << i;
    }
  }
}

// Offscreen and some virtual drivers accept vsync and then swap at once.
TEST(FramePacerTest, AVsyncThatDoesNotWaitIsFoundOut) {
  FramePacer pacer({-1, 50, true});
  auto now = FramePacer::Clock::time_point{};
  now = pacer.next(now, true);
  std::vector<double> waits;
  for (int i = 0; i < 32; ++i) {
    now += std::chrono::milliseconds(1);
    const auto until = pacer.next(now, true);
    waits.push_back(Ms(until - now).count());
    now = until;
  }
  for (int i = 0; i < 30; ++i) EXPECT_NEAR(waits[i], 17.0, 1e-3) << i;  // 0.9 of a period
  EXPECT_NEAR(waits[30], 19.0, 1e-3);
  EXPECT_NEAR(waits[31], 19.0, 1e-3);
  EXPECT_FALSE(pacer.trustsVsync());
}

// A real vsync: the swap returns a period later every time, and the pacer never waits.
TEST(FramePacerTest, AWaitingVsyncKeepsItsTrust) {
  FramePacer pacer({-1, 50, true});
  auto now = FramePacer::Clock::time_point{};
  for (int i = 0; i < 100; ++i, now += std::chrono::milliseconds(20))
    EXPECT_EQ(pacer.next(now, true), now) << i;
  EXPECT_TRUE(pacer.trustsVsync());
}

TEST(FramePacerTest, TargetRate) {
  EXPECT_EQ(FramePacer({-1, 144, true}).targetFps(), 144.0);
  EXPECT_EQ(FramePacer({-1, 0, false}).targetFps(), 60.0);
  EXPECT_EQ(FramePacer({30, 144, false}).targetFps(), 30.0);
  EXPECT_EQ(FramePacer({0, 144, false}).targetFps(), 0.0);
}

}  // namespace
}  // namespace hs::test
