/*
 * Plays the racing scene frame by frame and checks the countdown, the runners' speeds and routes,
 * the finishing order, the pause buttons and the one-time tutorial. The fixture loads the scene in
 * its constructor, so a preference the scene reads at its start has to be set before that. A test
 * then lets seconds or frames pass and reads the outcome from components, UI texts and
 * preferences. Finish crossings are handed straight to the trigger's handler, which makes the
 * order of arrival the test's choice and not a matter of who runs faster.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "GameplayFixture.h"
#include "gameplay/AnimatorGo.h"
#include "gameplay/OnPlayerEnter.h"
#include "gameplay/RaceController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/world/Animator.h"
#include "platform/world/Collider.h"
#include "platform/world/Collision.h"
#include "platform/world/NavMeshAgent.h"
#include "support/PatchedScene.h"

namespace hs::test {
namespace {

constexpr const char* kRunners[] = {"PlayerBull", "Runner1", "Runner2", "Runner3"};
constexpr const char* kResults = "Canvas/ResultsPanel";
constexpr const char* kPlace = "Canvas/ResultsPanel/Card/PlaceBox/PlaceText";

// The racing scene as a returning player meets it (the tutorial already seen), unless told
// otherwise.
struct RaceFixture : GameplayFixture {
  // The flag is written before the load because the scene looks at it on its own; written
  // afterwards it would come too late to keep the tutorial away.
  explicit RaceFixture(bool tutorialSeen = true) {
    if (tutorialSeen) prefs().setInt("firstTime", 1);
    engine().loadSceneNow("RacingMode");
  }
  GameObject* object(const std::string& path) { return engine().findByPath(path); }
  // This lookup and the ones below dereference without a check, so the name must exist in the
  // loaded scene and carry the component.
  RaceController& runner(const std::string& name) { return *object(name)->getComponent<RaceController>(); }
  NavMeshAgent& agent(const std::string& name) { return *object(name)->getComponent<NavMeshAgent>(); }
  OnPlayerEnter& finish() { return *object("FinishLine/Gate")->getComponent<OnPlayerEnter>(); }
  // A body entering the finish trigger, as the physics reports it.
  void cross(const std::string& name) {
    // Nobody is moved to the line: the runner stays where it is on the track and only the handler
    // learns of a contact, with the collider and its object both filled in.
    GameObject* o = object(name);
    finish().onTriggerEnter(TriggerContact{o->getComponent<Collider>(), o});
  }
  void press(const std::string& path) { object(path)->getComponent<Button>()->press(); }
  Vec3 position(const std::string& name) { return object(name)->transform().position(); }
  // Just past the three seconds of the countdown, so the runners are enabled when this returns.
  void untilStart() { seconds(3.1f); }
};

TEST(RaceStart, TheCountdownReleasesTheRunnersAndHidesItsPicture) {
  RaceFixture f;
  // 2.9 seconds here and 0.2 more below put the release between 2.9 and 3.1 seconds, without tying
  // the test to one exact frame.
  f.seconds(2.9f);
  for (const char* n : kRunners) EXPECT_FALSE(f.runner(n).enabled()) << n;
  EXPECT_TRUE(f.object("Canvas/Countdown")->getComponent<Image>()->enabled());
  // Taken while the runner is still disabled, so the distance checked later is measured from its
  // standing start.
  const Vec3 before = f.position("Runner3");
  f.seconds(0.2f);
  for (const char* n : kRunners) EXPECT_TRUE(f.runner(n).enabled()) << n;
  EXPECT_FALSE(f.object("Canvas/Countdown")->getComponent<Image>()->enabled());
  // The number outlives the picture: it says GO! once the picture is hidden and is emptied within
  // the next second.
  EXPECT_EQ(f.text("Canvas/Countdown/Number"), "GO!");
  EXPECT_FALSE(f.agent("Runner1").autoBraking);
  auto* anim = f.object("PlayerBull")->getComponentInChildren<Animator>();
  EXPECT_NEAR(anim->getFloat("walk"), 0.8f, 1e-6f);
  EXPECT_EQ(anim->triggerCount("racebool 0"), 1);
  f.seconds(1.0f);
  EXPECT_GT(glm::length(f.position("Runner3") - before), 2.0f);
  EXPECT_EQ(f.text("Canvas/Countdown/Number"), "");
  // Every runner trots on its four legs.
  for (const char* n : kRunners) {
    // The ASSERT lines leave the test at once, because the loop below would otherwise go through a
    // null animator or a missing leg.
    const Animator* legs = f.runner(n).animator.get();
    ASSERT_NE(legs, nullptr) << n;
    ASSERT_EQ(legs->limbs.size(), 4u) << n;
    for (const auto& leg : legs->limbs) {
      ASSERT_TRUE(leg) << n;
      // An exact comparison with the identity rotation, so even a slight swing of the leg counts.
      EXPECT_NE(leg->transform().localRotation(), Quat(1, 0, 0, 0)) << n;
    }
  }
}

// Values out of any sensible range in the race scene: each gives one line naming the file and the
// place, and the field keeps a value the race runs with (the player still leaves the start).
TEST(RaceScene, ValuesOutOfRangeAreRefusedAtLoadAndTheRaceStillRuns) {
  // The place serves twice: turned into a JSON pointer it finds the value to spoil, and as written
  // it must appear in the log line.
  struct Case {
    std::string place;  // from the document's root
    nlohmann::json value;
    std::string expected;
  };
  // The numbers are positions in the scene document, so an object or component inserted before
  // these shifts them and the cases have to follow.
  const std::string player = "objects[9].components[", runner1 = "objects[10].components[",
                    runner2 = "objects[11].components[";
  const Case cases[] = {
      {player + "3].Speed", -50, "Expected a number from 0 to 100, found -50"},
      {player + "2].acceleration", -5, "Expected a number from 0 to 1000, found -5"},
      {runner1 + "3].Speed", 1e30, "Expected a number from 0 to 100, found 1e+30"},
      {runner1 + "2].speed", 1e30, "Expected a number from 0 to 100, found 1e+30"},
      {runner1 + "2].radius", 0, "Expected a number from 0.05 to 10, found 0"},
      {runner2 + "2].radius", -1, "Expected a number from 0.05 to 10, found -1"},
      {runner2 + "2].height", 0, "Expected a number from 0.1 to 20, found 0"},
      {"objects[13].children[2].components[3].stepSeconds", -1, "Expected a number from 0 to 10, found -1"},
  };
  // Declared before the fixture and therefore destroyed after it, which keeps the patched file's
  // folder in place as long as the engine lives.
  TempDir dir;
  RaceFixture f;
  const auto file = patchScene(f.rt(), dir, "RacingMode", [&](nlohmann::json& doc) {
    for (const Case& c : cases) {
      // For example "objects[9].components[3].Speed" becomes "/objects/9/components/3/Speed". The
      // pair "]." has to be replaced before the single ".", or a stray bracket would stay behind
      // in each index.
      std::string pointer = "/" + c.place;
      for (const char* from : {"[", "].", "."}) {
        for (std::size_t at; (at = pointer.find(from)) != std::string::npos;) pointer.replace(at, std::string(from).size(), "/");
      }
      // Indexing with a pointer to an absent field would create it, so a mistyped place is caught
      // here first. Inside the lambda the ASSERT leaves only the lambda, not the test.
      ASSERT_TRUE(doc.contains(nlohmann::json::json_pointer(pointer))) << pointer;
      doc[nlohmann::json::json_pointer(pointer)] = c.value;
    }
  });
  // The fixture has already loaded the scene once; clearing the log makes the counts below cover
  // the patched load alone.
  f.rt().log.clear();
  ASSERT_TRUE(f.engine().loadSceneNow("RacingMode"));
  for (const Case& c : cases)
    EXPECT_EQ(f.rt().log.count("Scene file " + file.string() + ", " + c.place + ": " + c.expected), 1u) << c.place;
  // The refused values give way one by one: -50 becomes the cruising speed, and the agents keep
  // their own acceleration, radius and height.
  EXPECT_FLOAT_EQ(f.runner("PlayerBull").Speed, RaceController::kCruisingSpeed);
  EXPECT_FLOAT_EQ(f.agent("PlayerBull").acceleration, 8.0f);
  EXPECT_FLOAT_EQ(f.agent("Runner1").radius, 0.4f);
  EXPECT_FLOAT_EQ(f.agent("Runner2").height, 1.8f);
  const Vec3 start = f.position("PlayerBull");
  f.untilStart();
  f.seconds(2.0f);
  EXPECT_GT(glm::length(f.position("PlayerBull") - start), 3.0f);
}

TEST(RaceController, ABoostFadesByAHundredthEachFrameToJustUnderFiveAndStaysThere) {
  RaceFixture f;
  f.untilStart();
  RaceController& player = f.runner("PlayerBull");
  // One frame takes 20 to 19.99, and 1500 frames take off 1500 x 0.01 = 15, which ends at about 5.
  // The later check is a range because so many float subtractions do not land on an exact value.
  player.Speed = 20.0f;
  f.frames(1);
  EXPECT_NEAR(player.Speed, 19.99f, 1e-4f);
  // The agent does the moving, so the controller's speed has to be passed on to it in the same
  // frame.
  EXPECT_FLOAT_EQ(f.agent("PlayerBull").speed, player.Speed);
  f.frames(1499);
  EXPECT_LE(player.Speed, 5.0f);
  EXPECT_GT(player.Speed, 4.99f);
  const float cruising = player.Speed;
  // Another 300 frames would take off 3 more if the fade went on below five.
  f.frames(300);
  EXPECT_FLOAT_EQ(player.Speed, cruising);
  EXPECT_FLOAT_EQ(f.agent("PlayerBull").speed, cruising);
  // The computer's runners keep the speed the scene gives them.
  EXPECT_FLOAT_EQ(f.agent("Runner1").speed, 6.6f);
}

TEST(RaceController, ABoostKeepsWhileTimeStandsStill) {
  RaceFixture f;
  f.untilStart();
  RaceController& player = f.runner("PlayerBull");
  player.Speed = 7.0f;
  // Frames still run at a time scale of zero. A fade that counted frames alone would take 200 x
  // 0.01 = 2 from the speed and leave 5.
  f.engine().time().setTimeScale(0.0f);  // the pause panel, or the tutorial
  f.frames(200);
  EXPECT_FLOAT_EQ(player.Speed, 7.0f);
  f.engine().time().setTimeScale(1.0f);
  f.frames(1);
  EXPECT_NEAR(player.Speed, 6.99f, 1e-4f);
}

TEST(RaceController, SpeedPlusSetsNinetyNineWhateverTheArgument) {
  RaceFixture f;
  for (int32_t arg : {0, 1, -7, 1000, INT_MIN, INT_MAX}) {
    f.rt().log.clear();
    // Set back to 3 in each round, so the 99 left by the round before cannot pass for a new
    // result; the log is cleared for the same reason.
    f.runner("Runner2").Speed = 3.0f;
    f.runner("Runner2").SpeedPlus(arg);
    EXPECT_EQ(f.runner("Runner2").Speed, 99.0f) << arg;
    EXPECT_EQ(f.rt().log.count("99"), 1u) << arg;
  }
}

TEST(RaceController, RunsAThreePointRouteAsALoop) {
  RaceFixture f;
  std::vector<GameObject*> pts;
  for (float x : {22.0f, 34.0f, 28.0f}) {
    pts.push_back(f.engine().createObject("P"));
    // The points form a triangle: two at z -56.4 and the third, at x 28, at z -60.
    pts.back()->transform().setPosition({x, 0.0f, x == 28.0f ? -60.0f : -56.4f});
  }
  RaceController& r = f.runner("Runner1");
  // The route has to be replaced before the countdown ends, since a runner asks for its first
  // destination when it starts.
  r.points.assign(pts.begin(), pts.end());
  f.untilStart();
  // Gives the index of the route point within a thousandth of the destination, or -1 for a place
  // that is none of them, which would then show up in the compared order.
  auto indexOf = [&](Vec3 d) {
    for (int i = 0; i < 3; ++i)
      if (glm::length(d - pts[static_cast<std::size_t>(i)]->transform().position()) < 1e-3f) return i;
    return -1;
  };
  Vec3 last = f.agent("Runner1").destination();
  std::vector<int> order{indexOf(last)};  // asked for as the runner started
  // At most 1200 frames, twenty seconds at 60 a second. A runner that gets stuck ends the loop
  // with a short list and fails the comparison instead of hanging the test.
  for (int frame = 0; frame < 60 * 20 && order.size() < 5; ++frame) {
    f.frames(1);
    const Vec3 d = f.agent("Runner1").destination();
    if (d == last) continue;
    last = d;
    order.push_back(indexOf(d));
  }
  // The step from 2 back to 0 shows the wrap at the end of the route.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(RaceController, ARunnerWithoutRoutePointsStandsStill) {
  struct Case {
    const char* what;
    int missing;  // points that name no object; -1: no points at all
  };
  for (const Case& c : {Case{"no points", -1}, Case{"points whose objects are gone", 3}}) {
    RaceFixture f;
    RaceController& r = f.runner("Runner2");
    r.points.clear();
    // With -1 the loop body never runs and the list stays empty; with 3 the list has its length
    // but each entry is null.
    for (int i = 0; i < c.missing; ++i) r.points.emplace_back(nullptr);
    const Vec3 start = f.position("Runner2");
    f.untilStart();
    f.seconds(5.0f);
    EXPECT_LT(glm::length(f.position("Runner2") - start), 0.3f) << c.what;
    EXPECT_GT(glm::length(f.position("Runner1") - start), 10.0f) << c.what;
  }
}

TEST(OnPlayerEnter, ThePlayerCrossingSecondIsShownSecondWhenTheFourthCrosses) {
  RaceFixture f;
  f.untilStart();
  f.rt().log.clear();
  f.cross("Runner3");
  // The racing panel stays up while only others have finished and goes when the player crosses.
  EXPECT_TRUE(f.active("Canvas/RacingPanel"));
  f.cross("PlayerBull");
  EXPECT_EQ(f.finish().PlayerPosition, 2);
  EXPECT_FALSE(f.active("Canvas/RacingPanel"));
  f.cross("Runner1");
  EXPECT_FALSE(f.active(kResults));
  // The player's place is known since the second crossing, but the text is filled in only when the
  // fourth runner completes the field.
  EXPECT_EQ(f.text(kPlace), "0");
  f.cross("Runner2");
  EXPECT_TRUE(f.active(kResults));
  EXPECT_EQ(f.text(kPlace), "2");
  // In crossing order: Runner3, PlayerBull, Runner1, Runner2.
  const std::vector<std::string> names{"Bravo", "Dusty", "Thunder", "Diablo"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.text("Canvas/ResultsPanel/Card/Row" + std::to_string(i) + "/Name"), names[i]);
  EXPECT_EQ(f.rt().log.count("sss"), 4u);
  // Each stops on the line.
  f.frames(2);
  for (const char* n : kRunners) {
    EXPECT_EQ(f.runner(n).Speed, 0.0f) << n;
    EXPECT_EQ(f.agent(n).speed, 0.0f) << n;
    EXPECT_EQ(f.object(n)->getComponentInChildren<Animator>()->state(), "idle") << n;
  }
}

TEST(OnPlayerEnter, BodiesThatAreNotRunnersAndRunnersCrossingAgainKeepTheOrder) {
  RaceFixture f;
  f.untilStart();
  GameObject* stray = f.engine().createObject("Stray");
  // A contact without a collider, from an object that has no RaceController.
  f.finish().onTriggerEnter(TriggerContact{nullptr, stray});
  f.cross("Runner1");
  f.cross("Runner1");  // nudged off the line and back by the others
  f.cross("PlayerBull");
  // Only Runner1 and PlayerBull take a place, so the counter stands at 2 after four contacts.
  EXPECT_EQ(f.finish().CounterOfPosition, 2);
  EXPECT_EQ(f.finish().PlayerPosition, 2);
  // The log line comes with each contact, the stray and the repeated one included, so it cannot be
  // used to count finishers.
  EXPECT_EQ(f.rt().log.count("sss"), 4u);
  EXPECT_EQ(f.text("Canvas/ResultsPanel/Card/Row1/Name"), "Dusty");
  EXPECT_EQ(f.text("Canvas/ResultsPanel/Card/Row2/Name"), "");
}

TEST(OnPlayerEnter, APlaceListShorterThanTheFieldLosesOnlyTheNamesPastItsEnd) {
  RaceFixture f;
  f.untilStart();
  // Room for two names only. The third and fourth runners still take their places, so the results
  // open and the player reads 4.
  f.finish().BullName.resize(2);
  for (const char* n : {"Runner1", "Runner2", "Runner3", "PlayerBull"}) f.cross(n);
  EXPECT_EQ(f.text("Canvas/ResultsPanel/Card/Row1/Name"), "Diablo");
  EXPECT_EQ(f.text("Canvas/ResultsPanel/Card/Row2/Name"), "");
  EXPECT_TRUE(f.active(kResults));
  EXPECT_EQ(f.text(kPlace), "4");
}

TEST(RaceScene, ThePlayersBullIsTheOneChosenInTheShowroom) {
  for (int bull : {0, 1, 2}) {
    // The plain fixture is used because the chosen bull must be stored before the scene loads, and
    // RaceFixture loads it while being constructed.
    GameplayFixture g;
    g.prefs().setInt("CurrentVehicle", bull);
    g.prefs().setInt("firstTime", 1);
    g.engine().loadSceneNow("RacingMode");
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(g.active("PlayerBull/Look" + std::to_string(k)), k == bull) << bull;
    const char* names[] = {"Dusty", "Midnight", "Golden Horn"};
    EXPECT_EQ(g.engine().findByPath("PlayerBull")->getComponent<RaceController>()->BullName, names[bull]);
  }
}

TEST(RaceScene, HomeAndRestartLoadScenesByNameAndLetTimeRun) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (const Case& c : {Case{"Canvas/PausePanel/Card/HomeButton", "Home"},
                        Case{"Canvas/PausePanel/Card/RestartButton", "RacingMode"}}) {
    RaceFixture f;
    f.untilStart();
    f.press("Canvas/RacingPanel/PauseButton");
    EXPECT_EQ(f.engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(f.active("Canvas/PausePanel"));
    // Restart loads the scene that is already active, so its name proves nothing; the number of
    // loads does.
    const std::size_t loads = f.engine().sceneLoads();
    f.press(c.button);
    // The scene asked for by the button is in place after the next frame.
    f.frames(1);
    EXPECT_EQ(f.engine().activeScene().name(), c.scene);
    EXPECT_EQ(f.engine().sceneLoads(), loads + 1);
    EXPECT_EQ(f.engine().time().timeScale(), 1.0f) << c.button;
  }
  RaceFixture f;
  f.untilStart();
  f.press("Canvas/RacingPanel/PauseButton");
  f.press("Canvas/PausePanel/Card/ResumeButton");
  EXPECT_EQ(f.engine().time().timeScale(), 1.0f);
  EXPECT_FALSE(f.active("Canvas/PausePanel"));
}

TEST(AnimatorGo, TheTutorialComesOncePerInstallationSixSecondsIntoTheFirstRace) {
  RaceFixture f(false);
  f.seconds(5.9f);
  EXPECT_FALSE(f.active("Canvas/TutorialPanel"));
  // The flag is stored before the panel appears, so a player who leaves in the meantime does not
  // get the tutorial later.
  EXPECT_EQ(f.prefs().getInt("firstTime"), 1);
  f.seconds(0.2f);
  EXPECT_TRUE(f.active("Canvas/TutorialPanel"));
  EXPECT_EQ(f.engine().time().timeScale(), 0.0f);
  // By now the countdown object is gone from the scene, not just hidden.
  EXPECT_EQ(f.engine().findByPath("Canvas/Countdown"), nullptr);
  const Vec3 frozen = f.position("Runner3");
  // These seconds run at a time scale of zero, so the runner must be in exactly the same position
  // afterwards.
  f.seconds(5.0f);
  EXPECT_EQ(f.position("Runner3"), frozen);
  f.press("Canvas/TutorialPanel/CloseButton");
  EXPECT_EQ(f.engine().time().timeScale(), 1.0f);
  EXPECT_FALSE(f.active("Canvas/TutorialPanel"));
  f.seconds(1.0f);
  EXPECT_GT(glm::length(f.position("Runner3") - frozen), 2.0f);

  // The next race of the same installation has none.
  f.engine().loadSceneNow("RacingMode");
  // Well past the six seconds after which the first race showed the panel.
  f.seconds(10.0f);
  EXPECT_FALSE(f.active("Canvas/TutorialPanel"));
  EXPECT_EQ(f.engine().time().timeScale(), 1.0f);
}

TEST(AnimatorGo, LeavingBeforeTheTutorialLosesItAndLeavesNothingBehind) {
  struct Case {
    const char* button;
    float leaveAt;  // seconds into the first race
    const char* scene;
  };
  // Home is pressed at about the end of the countdown and Restart in the middle of it, while the
  // old countdown still has about 1.5 seconds to go.
  for (const Case& c : {Case{"Canvas/PausePanel/Card/HomeButton", 3.0f, "Home"},
                        Case{"Canvas/PausePanel/Card/RestartButton", 1.5f, "RacingMode"}}) {
    RaceFixture f(false);
    f.seconds(c.leaveAt);
    f.press("Canvas/RacingPanel/PauseButton");
    f.press(c.button);
    f.frames(1);
    EXPECT_EQ(f.engine().activeScene().name(), c.scene);
    // The std::string makes this a comparison of the text and not of two pointers.
    if (c.scene == std::string("RacingMode")) {
      // The old countdown is gone with its scene: the new race waits for its own.
      f.seconds(2.8f);
      // A countdown left over from the old scene would have released these runners after about 1.5
      // seconds.
      for (const char* n : kRunners) EXPECT_FALSE(f.runner(n).enabled()) << n;
      f.seconds(0.3f);
      for (const char* n : kRunners) EXPECT_TRUE(f.runner(n).enabled()) << n;
    } else {
      f.engine().loadSceneNow("RacingMode");
    }
    // Long enough to pass the six-second mark in the new race, whichever button was used.
    f.seconds(8.0f);
    EXPECT_FALSE(f.active("Canvas/TutorialPanel")) << c.button;
    EXPECT_EQ(f.engine().time().timeScale(), 1.0f) << c.button;
  }
}

}  // namespace
}  // namespace hs::test
