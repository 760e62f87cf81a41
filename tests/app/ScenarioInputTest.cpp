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
    {"frametime nan", 1, "scenario:1: frametime takes seconds > 0"},
    {"frametime inf", 1, "frametime takes seconds > 0"},
    {"frametime -0.1", 1, "frametime takes seconds > 0"},
    {"frametime 0", 1, "frametime takes seconds > 0"},
    {"seconds nan", 1, "seconds takes a duration"},
    {"seconds -inf", 1, "seconds takes a duration"},
    {"seconds -1", 1, "seconds takes a duration"},
    {"seconds 1e30", 1, "seconds: 1e30 s is more frames of 0.0166667 s than can be counted"},
    {"frametime 1e-30\nseconds 1", 1, "scenario:2: seconds: 1 s is more frames of 1e-30 s than can be counted"},
    {"until scene Nowhere nan", 1, "until: bad limit"},
    {"until scene Nowhere 1e30", 1, "until: 1e30 s is more frames of 0.0166667 s than can be counted"},
    {"timescale nan", 1, "timescale takes a finite number, 0 or more"},
    {"timescale inf", 1, "timescale takes a finite number, 0 or more"},
    {"timescale -1", 1, "timescale takes a finite number, 0 or more"},
    {"frametime 0.25\ntimescale 2\nseconds 1\nprint time", 0, "time 2\n"},
    {"frametime 0.5\nuntil scene Untitled 0\nseconds 0\nprint time", 0, "time 0\n"},
};

class ScenarioInput : public testing::TestWithParam<Case> {};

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
  EXPECT_NE((c.code == 0 ? out : err).str().find(c.says), std::string::npos) << out.str() << err.str();
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioInput, testing::ValuesIn(kCases));

}  // namespace
}  // namespace hs
