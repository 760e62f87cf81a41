/*
 * Runs short scenario scripts through a ScenarioRunner and checks the exit code and a piece of the
 * text it prints. Each table row becomes a test of its own. Most rows are refused with code 1; the
 * last two are accepted, which guards against refusing too much.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ScenarioRunner.h"
#include "platform/engine/Runtime.h"

namespace hs {
namespace {

struct Case {
  const char* script;
  int code;
  const char* says;  // on standard error when refused, on standard output when run
};

// Times a scenario gives are finite, not negative, and a frame count that fits.
const Case kCases[] = {
    {"frametime nan", 1, "scenario:1: frametime takes seconds above 0 and at most 1/3 (the engine's longest frame), not 'nan'"},
    {"frametime inf", 1, "frametime takes seconds above 0 and at most 1/3"},
    {"frametime -0.1", 1, "frametime takes seconds above 0 and at most 1/3"},
    {"frametime 0", 1, "frametime takes seconds above 0 and at most 1/3"},
    {"seconds nan", 1, "seconds takes a finite duration of 0 or more"},
    {"seconds -inf", 1, "seconds takes a finite duration of 0 or more"},
    {"seconds -1", 1, "seconds takes a finite duration of 0 or more"},
    {"seconds 1e30", 1, "seconds 1e30 is more frames than a scenario can run at frame time 0.0166667"},
    {"frametime 1e-30\nseconds 1", 1, "scenario:2: seconds 1 is more frames than a scenario can run at frame time 1e-30"},
    {"until scene Nowhere nan", 1, "until scene takes a limit of 0 seconds or more"},
    {"until scene Nowhere 1e30", 1, "until scene: 1e30 s is more frames than a scenario can run at this frame time"},
    {"timescale nan", 1, "timescale takes a number from 0 to 100"},
    {"timescale inf", 1, "timescale takes a number from 0 to 100"},
    {"timescale -1", 1, "timescale takes a number from 0 to 100"},
    {"frametime 0.25\ntimescale 2\nseconds 1\nprint time", 0, "time 2\n"},
    {"frametime 0.25\nuntil scene Untitled 0\nseconds 0\nprint time", 0, "time 0\n"},
};

class ScenarioInput : public testing::TestWithParam<Case> {};

// The accepted row with timescale 2 shows the units: one second at 0.25 s a frame is four frames,
// and the game's clock moves 4 × 0.25 × 2 = 2. At 1e-30 s a frame the same second would need 1e30
// frames, hence the refusal.
TEST_P(ScenarioInput, RefusesTimesThatCannotWork) {
  const Case& c = GetParam();
  std::ostringstream out, err;
  ScenarioRunner runner(
      [] {
        RuntimeOptions options;
        options.echoLog = false;
        return std::make_unique<Runtime>(std::move(options));
      },
      out, err);
  EXPECT_EQ(runner.runText(c.script), c.code) << err.str();
  // Looks just at the stream that fits the code, so a refusal printed on standard output fails. A
  // piece of the message is enough, which lets most rows leave out the "scenario:1: " in front.
  EXPECT_NE((c.code == 0 ? out : err).str().find(c.says), std::string::npos) << out.str() << err.str();
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioInput, testing::ValuesIn(kCases));

}  // namespace
}  // namespace hs
