/*
 * Runs coroutine routines and delayed calls on a component, stepping the runtime by whole frames
 * of 1/60 s. Runner writes each step with its frame number into the shared calls() list, and the
 * tests compare that list. RoutineFixture has already run one frame, so work started in a test
 * begins at frame 1 and n frames later the count is n + 1. The tests also pin down what ends a
 * routine or a delayed call: stopping, deactivation, an exception or destruction.
 */
#include <gtest/gtest.h>

#include <ios>
#include <stdexcept>

#include "Recorder.h"

namespace hs::test {
namespace {

using Calls = std::vector<std::string>;

// A component whose routines report each step with the frame number it ran in.
class Runner : public Component {
public:
  static constexpr std::string_view kTypeName = "Runner";
  static void describe(Schema<Runner>& s) {
    // Published by name because invoke("Fire", ...) finds its target through the schema.
    s.op("Fire", &Runner::Fire);
  }
  void Fire() { log("Fire"); }

  void log(const std::string& what) {
    calls().push_back(what + "@" + std::to_string(engine().time().frameCount()));
  }
  Routine<> waitSeconds(float s) {
    log("begin");
    co_await WaitForSeconds{s};
    // std::to_string prints six decimals, hence "after 0.000000" in the expected lists.
    log("after " + std::to_string(s));
  }
  Routine<> frames() {
    co_await nextFrame();
    log("next");
    co_await endOfFrame();
    log("end");
  }
  Routine<int> answer() {
    co_await WaitForSeconds{0.1f};
    co_return 42;
  }
  Routine<> outer() {
    // The inner routine is started on its own, not run as part of this one, so it lives on when
    // outer is stopped.
    inner = startRoutine(answer());
    int v = co_await inner;
    log("got " + std::to_string(v));
  }
  Routine<> forever() {
    for (;;) {
      co_await nextFrame();
      log("tick");
    }
  }
  // Throws at once (inside start) or after a frame; the int one is awaited by `outer`.
  Routine<> throwsAtOnce() {
    log("begin");
    throw std::runtime_error("Is a directory");
    // Never reached, but it makes this function a coroutine. Without it the exception would leave
    // the plain call, before startRoutine could take over.
    co_return;
  }
  Routine<int> throwsLater() {
    co_await nextFrame();
    throw std::ios_base::failure("basic_filebuf::underflow error reading the file");
    co_return 7;
  }
  Routine<> awaitsAThrower() {
    inner = startRoutine(throwsLater());
    int v = co_await inner;
    log("got " + std::to_string(v));
  }
  // A member rather than a local, so a test can still ask for its state after the outer routine is
  // stopped.
  RoutineHandle<int> inner;
};

struct RoutineFixture : Fixture {
  RoutineFixture() {
    object = engine().createObject("R");
    runner = object->addComponent<Runner>();
    // Brings the frame count to 1, the base for every frame number expected below.
    runtime.frames(1);
    calls().clear();
  }
  GameObject* object;
  Runner* runner;
};

TEST(Routines, CodeBeforeTheFirstWaitRunsInsideStart) {
  RoutineFixture f;
  f.runner->startRoutine(f.runner->waitSeconds(1.0f));
  EXPECT_EQ(calls(), (Calls{"begin@1"}));
}

TEST(Routines, SecondsCountGameTimeAndLastAtLeastOneFrame) {
  RoutineFixture f;
  f.runner->startRoutine(f.runner->waitSeconds(0.0f));
  f.runner->startRoutine(f.runner->waitSeconds(1.0f));
  f.runtime.frames(1);
  // A zero wait still gives up the current frame: started in frame 1, it ends in frame 2.
  EXPECT_EQ(f.only("after"), (Calls{"after 0.000000@2"}));
  // 1 + 58 = 59 frames so far, one short of a second, so the longer wait must still be pending.
  f.runtime.frames(58);
  EXPECT_EQ(f.only("after").size(), 1u);
  f.runtime.frames(1);  // 60 frames of 1/60 s: exactly one second later
  EXPECT_EQ(f.only("after").back(), "after 1.000000@61");
}

TEST(Routines, StandStillAtTimeScaleZeroButNextFrameWaitsGoOn) {
  RoutineFixture f;
  f.runner->startRoutine(f.runner->waitSeconds(0.5f));
  f.runner->startRoutine(f.runner->frames());
  f.engine().time().setTimeScale(0.0f);
  // These 100 frames add no game time, so the half second is still wholly ahead and takes 30
  // frames once the scale is 1 again.
  f.runtime.frames(100);
  EXPECT_EQ(f.only("after").size(), 0u);
  EXPECT_EQ(f.only("next"), (Calls{"next@2"}));
  EXPECT_EQ(f.only("end"), (Calls{"end@2"}));
  f.engine().time().setTimeScale(1.0f);
  f.runtime.frames(30);
  EXPECT_EQ(f.only("after").size(), 1u);
}

TEST(Routines, AwaitingAnotherRoutineYieldsItsResult) {
  RoutineFixture f;
  f.runner->startRoutine(f.runner->outer());
  f.runtime.frames(6);
  // 0.1 s is 6 frames, so the inner routine ends in frame 7, and the outer one resumes within that
  // same frame.
  EXPECT_EQ(f.only("got"), (Calls{"got 42@7"}));
}

TEST(Routines, StoppingTheOuterLeavesTheInnerRunning) {
  RoutineFixture f;
  auto outer = f.runner->startRoutine(f.runner->outer());
  f.runner->stopRoutine(outer);
  // The handle is already set because outer ran up to its co_await inside startRoutine.
  EXPECT_FALSE(f.runner->inner.done());
  f.runtime.frames(10);
  EXPECT_TRUE(f.runner->inner.done());
  EXPECT_TRUE(f.only("got").empty());
}

// An exception ends the routine it escapes, with one error line; whoever waits on it gets the
// default value, and everything else goes on.
TEST(Routines, AnExceptionEndsOnlyItsOwnRoutine) {
  RoutineFixture f;
  // Leaves the log with just the lines of this test, as the full list of errors is compared below.
  f.runtime.log.clear();
  f.runner->startRoutine(f.runner->forever());
  auto thrown = f.runner->startRoutine(f.runner->throwsAtOnce());
  // The exception is caught inside startRoutine, which still returns a handle, already done.
  EXPECT_TRUE(thrown.done());
  f.runner->startRoutine(f.runner->awaitsAThrower());
  f.runtime.frames(3);
  EXPECT_EQ(f.only("got"), (Calls{"got 0@2"}));
  EXPECT_EQ(f.only("tick").size(), 3u);
  std::vector<std::string> errors;
  for (const auto& l : f.runtime.log.lines())
    if (l.level == LogLevel::Error) errors.push_back(l.text);
  // In order of failure: throwsAtOnce fails in frame 1, throwsLater in frame 2. The tail ":
  // iostream error" is added by std::ios_base::failure from its error code.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "A routine of Runner on 'R' stopped on an error: Is a directory",
                        "A routine of Runner on 'R' stopped on an error: basic_filebuf::underflow error reading the "
                        "file: iostream error",
                    }));
  // The endless routine is the one left; both failed ones and the waiter have been removed.
  EXPECT_EQ(f.engine().scheduler().routineCount(), 1u);
}

TEST(Routines, StopByHandleAndStopAll) {
  RoutineFixture f;
  auto a = f.runner->startRoutine(f.runner->forever());
  f.runner->startRoutine(f.runner->forever());
  f.runtime.frames(1);
  EXPECT_EQ(f.only("tick").size(), 2u);
  f.runner->stopRoutine(a);
  f.runtime.frames(1);
  // 2 ticks from the first frame plus 1 from the routine that was not stopped.
  EXPECT_EQ(f.only("tick").size(), 3u);
  f.runner->stopAllRoutines();
  f.runtime.frames(3);
  EXPECT_EQ(f.only("tick").size(), 3u);
  EXPECT_EQ(f.engine().scheduler().routineCount(), 0u);
}

TEST(Routines, DeactivationStopsThemForGoodButDisablingTheComponentDoesNot) {
  RoutineFixture f;
  f.runner->startRoutine(f.runner->forever());
  f.runner->setEnabled(false);
  f.runtime.frames(2);
  EXPECT_EQ(f.only("tick").size(), 2u);
  f.runner->setEnabled(true);
  f.object->setActive(false);
  f.object->setActive(true);
  f.runtime.frames(3);
  // Ticks went on while the component was disabled, but switching the object off and on ended the
  // routine, and activation does not restart it.
  EXPECT_EQ(f.only("tick").size(), 2u);
}

TEST(Routines, StartingOnAnInactiveObjectOnlyWarns) {
  RoutineFixture f;
  f.object->setActive(false);
  auto h = f.runner->startRoutine(f.runner->waitSeconds(0.1f));
  // The handle is empty and "begin" is missing from the list, so the body was never entered.
  EXPECT_FALSE(h);
  EXPECT_TRUE(calls().empty());
  ASSERT_FALSE(f.runtime.log.lines().empty());
  EXPECT_EQ(f.runtime.log.lines().back().level, LogLevel::Warning);
}

TEST(DelayedCalls, FireWhileInactiveDropOnDestroyAndRunTwiceWhenAskedTwice) {
  RoutineFixture f;
  f.runner->invoke("Fire", 0.5f);
  f.runner->invoke("Fire", 0.5f);
  f.object->setActive(false);
  f.runtime.frames(30);
  // Deactivation, which ends routines, leaves delayed calls alone. 0.5 s is 30 frames, so both
  // fire in frame 31, and equal requests are not merged.
  EXPECT_EQ(f.only("Fire"), (Calls{"Fire@31", "Fire@31"}));

  f.runner->invoke("Fire", 0.5f);
  f.engine().destroy(f.object);
  // Twice the delay, so a call that survived destruction would have shown up.
  f.runtime.frames(60);
  EXPECT_EQ(f.only("Fire").size(), 2u);
}

TEST(DelayedCalls, StandStillAtTimeScaleZeroAndZeroDelayFiresNextFrame) {
  RoutineFixture f;
  f.runner->invoke("Fire", 0.0f);
  f.runner->invoke("Fire", 1.0f);
  EXPECT_TRUE(calls().empty());
  f.runtime.frames(1);
  EXPECT_EQ(f.only("Fire"), (Calls{"Fire@2"}));
  f.engine().time().setTimeScale(0.0f);
  f.runtime.frames(200);
  EXPECT_EQ(f.only("Fire").size(), 1u);
  f.engine().time().setTimeScale(1.0f);
  // One frame of the second passed before the stop; 59 more make the full 60.
  f.runtime.frames(59);
  EXPECT_EQ(f.only("Fire").size(), 2u);
}

TEST(DelayedCalls, UnknownOperationLogsAnError) {
  RoutineFixture f;
  f.runner->invoke("Nope", 0.1f);
  // No frame has run, so the name is checked in invoke itself and not when the delay is over.
  EXPECT_EQ(f.runtime.log.lines().back().level, LogLevel::Error);
}

}  // namespace
}  // namespace hs::test
