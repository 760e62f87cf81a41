// The scenario language on the real game: lines that must pass, and lines that must stop the
// scenario at that line with a message saying what was expected. One game serves the table;
// each case sets up what it checks, so it holds alone or after the others.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "GameSetup.h"
#include "ScenarioRunner.h"
#include "support/TempDir.h"

namespace hs {
namespace {

std::filesystem::path contentDir() {
  const char* root = std::getenv("HS_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

ScenarioRunner::Factory gameFactory() {
  return [] {
    GameOptions o;
    o.contentDir = contentDir();
    o.echoLog = false;
    return makeGame(std::move(o));
  };
}

struct Case {
  const char* text;
  const char* error;  // nullptr: the text passes; else a part of the message on standard error
};

class ScenarioLanguage : public ::testing::TestWithParam<Case> {
public:
  static void SetUpTestSuite() {
    runner_ = std::make_unique<ScenarioRunner>(gameFactory(), out_, err_);
    // Challenge level 0 with the mission started, and two trees placed by the scenario.
    const char* setup =
        "pref int Mode 1\npref int CurrentLevel 0\npref int CurrentVehicle 0\nload GamePlay\nseconds 1\n"
        "press Canvas/InstructionsPanel/Card/StartButton\nframes 2\nspawn Tree 1 2 3 90\nspawn Tree -4 0 -4\n";
    ASSERT_EQ(runner_->runText(setup, "setup"), 0) << err_.str();
    ASSERT_NE(out_.str().find("spawned Tree#2\n"), std::string::npos) << out_.str();
  }
  static void TearDownTestSuite() { runner_.reset(); }

protected:
  static std::unique_ptr<ScenarioRunner> runner_;
  static std::ostringstream out_, err_;
};

std::unique_ptr<ScenarioRunner> ScenarioLanguage::runner_;
std::ostringstream ScenarioLanguage::out_, ScenarioLanguage::err_;

TEST_P(ScenarioLanguage, RunsOrStopsAtTheLine) {
  const Case& c = GetParam();
  err_.str("");
  int status = runner_->runText(c.text, "case");
  if (!c.error) {
    EXPECT_EQ(status, 0) << c.text << "\n" << err_.str();
    return;
  }
  EXPECT_EQ(status, 1) << c.text;
  // The message names the scenario and the line that failed.
  EXPECT_EQ(err_.str().rfind("case:", 0), 0u) << err_.str();
  EXPECT_NE(err_.str().find(c.error), std::string::npos) << c.text << "\ngot: " << err_.str();
}

const Case kCases[] = {
    // Where things are, turned and sized; rotations compare as turns, not as triples.
    {"place Tree#1 1 2 3 90\nexpect position Tree#1 1 2 3\nexpect rotation Tree#1 0 90 0\n"
     "expect rotation Tree#1 180 270 180",
     nullptr},
    {"expect scale Tree#1/Crown 3 2.6 3\nexpect position Tree#2/Crown -4 4 -4", nullptr},
    {"place Tree#1 5 0 5 180\nexpect position Tree#1 5 0 5\nexpect rotation Tree#1 0 180 0", nullptr},
    {"place Tree#1 5 0 5\nexpect position Tree#1 5 0 5.1", "expected position of Tree#1 to be 5 0 5.1 within 0.001, got 5 0 5"},
    {"place Tree#1 5 0 5\nexpect position Tree#1 5 0 5.1 0.2", nullptr},
    {"place Tree#1 5 0 5 180\nexpect rotation Tree#1 0 170 0 5", "expected rotation of Tree#1 to be 0 170 0 within 5, got 0 180 0"},
    // The bull at rest, the camera at its fixed offset, the stick's knob.
    {"expect velocity Bull0 0 0 0 0.01\nexpect animator Bull0 isIdle true\nexpect animator Bull0 walk 0", nullptr},
    {"expect offset \"Main Camera\" Bull0 0 6 -8 0.01", nullptr},
    {"pointer down Canvas/GameplayPanel/Joystick 280 173\npointer drag Canvas/GameplayPanel/Joystick 1000 173\nexpect anchored Canvas/GameplayPanel/Joystick/Knob 83.3333 0 "
     "0.01\npointer up Canvas/GameplayPanel/Joystick\nexpect anchored Canvas/GameplayPanel/Joystick/Knob 0 0",
     nullptr},
    // The window size the canvas lays out for: at half size the stick's centre is at half the pixels.
    {"screen 640 360\npointer down Canvas/GameplayPanel/Joystick 86.5 86.5\n"
     "expect anchored Canvas/GameplayPanel/Joystick/Knob 0 0 0.01\n"
     "pointer drag Canvas/GameplayPanel/Joystick 149 86.5\n"
     "expect anchored Canvas/GameplayPanel/Joystick/Knob 83.3333 0 0.01\n"
     "pointer up Canvas/GameplayPanel/Joystick\nscreen 1280 720",
     nullptr},
    // Declared fields: read, set, compared within a tolerance; references by path.
    {"expect field \"Main Camera\" CameraControl offsetFromTarget 0 6 -8\n"
     "expect field \"Main Camera\" CameraControl target Bull0\n"
     "expect field Bull0 CharacterControl forwardSpeed 20\nexpect field Bull0 CharacterControl Human Human",
     nullptr},
    {"set field Bull0 CharacterControl rotateSpeed 50.00001\nexpect field Bull0 CharacterControl rotateSpeed 50\n"
     "set field Bull0 CharacterControl rotateSpeed 100\nset field Tree#1 BoxCollider size 1 2 1\n"
     "expect field Tree#1 BoxCollider size 1 2 1",
     nullptr},
    // Into records and lists: the mission's level table.
    {"expect field GameManager GameManager levelInfo.0.targetKills 3\n"
     "expect field GameManager GameManager levelInfo.0.persons.1 ChallengeCivilianFemale\n"
     "set field GameManager GameManager levelInfo.14.pathCounter.0 5\n"
     "expect field GameManager GameManager levelInfo.14.pathCounter.0 5",
     nullptr},
    {"expect field GameManager GameManager levelInfo.15.targetKills 3", "levelInfo has 15 entries, numbered from 0: no entry '15'"},
    {"expect field GameManager GameManager levelInfo.0.kills 3", "levelInfo.0 declares no field 'kills' (its fields: targetKills"},
    {"expect field GameManager GameManager levelInfo.0.targetKills.1 3", "levelInfo.0.targetKills is an integer and has no field '1'"},
    {"set field GameManager GameManager levelInfo 3", "field levelInfo is a list, not a plain value"},
    {"expect field Bull0 CharacterControl forwardSpeed 21", "expected CharacterControl.forwardSpeed of Bull0 to be 21, got 20"},
    {"set field Bull0 CharacterControl speed 1", "CharacterControl declares no field 'speed' (its fields: inputDelay"},
    {"set field Bull0 CharacterControl forwardSpeed fast", "forwardSpeed takes a number: 'fast' is not a finite number"},
    {"set field Bull0 CharacterControl forwardSpeed nan", "'nan' is not a finite number"},
    {"set field Bull0 Animator limbs ./Leg0", "field limbs is a list, not a plain value"},
    {"set field \"Main Camera\" CameraControl target Nowhere", "target takes an object path or null: no object at 'Nowhere'"},
    {"expect field Bull0 Sparkle power 1", "no component type 'Sparkle'"},
    {"expect field Tree#1 Rigidbody mass 1", "'Tree#1' has no Rigidbody"},
    // Components on one object; active flags set and waited for.
    {"expect components-at Bull0 BoxCollider 1\nexpect components-at Tree#1 MeshRenderer 0", nullptr},
    {"expect components-at Bull0 BoxCollider 2", "expected 2 BoxCollider on Bull0, got 1"},
    {"set active Tree#1 false\nexpect active Tree#1 false\nset active Tree#1 true\nuntil active Tree#1 true 0", nullptr},
    {"set active Tree#1 maybe", "the state must be true or false, not 'maybe'"},
    {"until active Canvas/PausePanel true 0.5", "Canvas/PausePanel did not become active = true within 0.5 s"},
    {"until log \"In here!\" 1\nuntil text Canvas/GameplayPanel/KillsBox/KillsText \"0     3\" 1", nullptr},
    {"until log \"never written\" 0.25", "the log line \"never written\" was not written within 0.25 s"},
    {"until text Canvas/GameplayPanel/KillsBox/KillsText \"3     3\" 0.1",
     "did not become \"3     3\" within 0.1 s (it is \"0     3\")"},
    {"until played fanfare 1 0.1", "clip fanfare was not started 1 time(s) within 0.1 s (started 0)"},
    {"expect playing fanfare 0", nullptr},
    // Copies by index and by nearness; objects that are not there.
    {"expect position nearest Human 0 0 0 1000\nexpect position Civilian#3 0 0 0 1000", nullptr},
    {"print position Civilian#4", "no object at 'Civilian#4': only 3 named Civilian"},
    {"print position Civilian#0", "'Civilian#0' in 'Civilian#0' is not NAME or NAME#N"},
    {"print position nearest Unicorn", "no active object tagged Unicorn"},
    {"print position nearest", "missing TAG after nearest"},
    {"expect position Nowhere 0 0 0", "no object at 'Nowhere'"},
    {"expect position Bull0 0 0", "missing Z (expect position PATH X Y Z [TOL])"},
    {"expect position Bull0 0 0 zero", "Z must be a finite number, not 'zero'"},
    {"expect position Bull0 0 0 0 1 2", "unexpected '2'"},
    {"expect position Bull0 0 0 0 -1", "TOL must not be negative"},
    {"expect velocity Tree#1 0 0 0", "'Tree#1' has no Rigidbody"},
    {"expect animator Tree#1 walk 1", "'Tree#1' has no Animator"},
    {"spawn Unicorn 0 0 0", "no template 'Unicorn'"},
    {"spawn Tree 0 0 inf", "Z must be a finite number, not 'inf'"},
    {"screen 0 720", "W and H must be whole pixels from 1 to 16384"},
    {"screen 1280 99999", "W and H must be whole pixels from 1 to 16384"},
    // Time: values that would hang, crash or run the wrong time are refused at their line.
    {"frametime nan", "frametime takes seconds above 0 and at most 1/3"},
    {"frametime 0", "frametime takes seconds above 0"},
    {"frametime 0.5", "at most 1/3"},
    {"frametime 1e-30\nseconds 1", "seconds 1 is more frames than a scenario can run"},
    {"frametime 0.0166667\nseconds 1e30", "seconds 1e30 is more frames than a scenario can run"},
    {"seconds -1", "seconds takes a finite duration of 0 or more"},
    {"seconds inf", "seconds takes a finite duration of 0 or more"},
    {"frames -3", "frames takes a count"},
    {"timescale nan", "timescale takes a number from 0 to 100"},
    {"timescale -1", "timescale takes a number from 0 to 100"},
    {"timescale 1e9", "timescale takes a number from 0 to 100"},
    {"until scene Home 1e30", "is more frames than a scenario can run"},
    {"until log \"x\" nan", "S must be a finite number, not 'nan'"},
    {"until played hit 1 -2", "S must not be negative"},
    // The bridge and the opener record nothing in a mission.
    {"expect bridge-call \"runOnUiThread\"", "expected the bridge call \"runOnUiThread\" (0 recorded"},
    {"expect opened \"https://example.org\"", "expected \"https://example.org\" to be opened, nothing was"},
    // Component switches, animator states, minimap icons, effects and log counts.
    {"expect enabled Bull0 CharacterControl true\nexpect animator-state Bull0 Idle\nexpect map-icon Bull0 true\n"
     "expect map-icon Tree#1 false\nexpect log-count \"never written\" 0",
     nullptr},
    {"expect enabled Bull0 CharacterControl false", "expected the CharacterControl of Bull0 enabled = false, got true"},
    {"expect enabled Bull0 Sparkle true", "no component type 'Sparkle'"},
    {"expect enabled Tree#1 Rigidbody true", "'Tree#1' has no Rigidbody"},
    {"expect animator-state Bull0 Gallop", "expected the animator of Bull0 in state \"Gallop\", got \"Idle\""},
    {"expect animator-state Tree#1 Idle", "'Tree#1' has no Animator"},
    {"expect map-icon Tree#1 true", "expected Tree#1 to have icon on the minimap, it has none"},
    {"expect emitting Tree#1 true", "'Tree#1' has no ParticleSystem"},
    {"expect log-count \"never written\" 2", "expected the log line \"never written\" 2 time(s), got 0"},
    {"expect log-count \"never written\" -1", "N must be a count (0 or more), not '-1'"},
    // Lists shortened or grown, curves set, turns in all three angles.
    {"set list GameManager GameManager levelInfo.14.persons 2\n"
     "expect field GameManager GameManager levelInfo.14.persons.1 ChallengeCivilianFemale\n"
     "set list GameManager GameManager levelInfo.14.persons 3\nexpect field GameManager GameManager levelInfo.14.persons.2 null",
     nullptr},
    {"set list GameManager GameManager levelInfo.14.persons 1\nexpect field GameManager GameManager levelInfo.14.persons.1 null",
     "levelInfo.14.persons has 1 entries, numbered from 0: no entry '1'"},
    {"set list Bull0 CharacterControl forwardSpeed 2", "field forwardSpeed is a number, not a list"},
    {"set list GameManager GameManager levelInfo.14.persons 999999999", "LENGTH must be at most 100000"},
    {"set curve Town/Blocks/Plaza/Fountain/Statue Rotator curve 0 1 2 0.5\nprint field Town/Blocks/Plaza/Fountain/Statue "
     "Rotator curve",
     nullptr},
    {"set curve Town/Blocks/Plaza/Fountain/Statue Rotator curve 1 0 0 1", "TIME must grow from key to key"},
    {"set curve Town/Blocks/Plaza/Fountain/Statue Rotator curve 0", "missing VALUE"},
    {"set curve Town/Blocks/Plaza/Fountain/Statue Rotator speed 1", "field speed is a number, not a curve"},
    {"place Tree#1 1 2 3 90 30 20\nexpect rotation Tree#1 30 90 20\nplace Tree#1 1 2 3 90\nexpect rotation Tree#1 0 90 0",
     nullptr},
    {"place Tree#1 1 2 3 90 30 20 10", "unexpected '10' (place PATH X Y Z [YAW [PITCH [ROLL]]])"},
    // Static queries of the game.
    {"screen 1920 1080\nexpect call AppController getMWidth 640 960\nexpect call AppController getRWidth 960 640\n"
     "screen 1280 720",
     nullptr},
    {"expect call AppController getMWidth 640 641", "expected AppController.getMWidth(640) = 641, got 640"},
    {"print call AppController getWidth 1", "no query AppController getWidth (the queries: AppController getMWidth"},
    {"print call AppController getMWidth wide", "NUMBER must be a finite number, not 'wide'"},
    // Where UI objects are drawn, in window pixels from the bottom left; a finger on the window.
    {"expect rect Canvas/GameplayPanel/Joystick 48 48 250 250\n"
     "expect overlap Canvas/GameplayPanel/Joystick Canvas/GameplayPanel/Joystick/Knob true\n"
     "expect overlap Canvas/GameplayPanel/Joystick Canvas/GameplayPanel/PauseButton false\n"
     "screen 640 360\nexpect rect Canvas/GameplayPanel/Joystick 24 24 125 125\nscreen 1280 720",
     nullptr},
    {"expect rect Canvas/GameplayPanel/Joystick 48 48 250 240", "expected Canvas/GameplayPanel/Joystick drawn at 48 48 250 240 "
                                                                "within 0.5 px, got 48 48 250 250"},
    {"expect overlap Canvas/GameplayPanel/Joystick Canvas/GameplayPanel/PauseButton true", "to overlap, they do not"},
    {"expect rect Tree#1 0 0 1 1", "'Tree#1' has no RectTransform"},
    {"expect rect advert banner 0 0 1 1", "this build draws no adverts"},
    {"expect rect advert poster 0 0 1 1", "'poster' is not an advert format"},
    {"pointer wave Canvas/GameplayPanel/Joystick", "the pointer event must be down, drag, up or click, not 'wave'"},
    {"pointer down Tree#1", "'Tree#1' has no RectTransform: give the point X Y"},
    {"pointer down Canvas/GameplayPanel/Joystick 1 x", "Y must be a finite number, not 'x'"},
    // The last: the first tree goes, and its index goes with it.
    {"destroy Tree#1\nframes 1\nexpect position Tree#1 -4 0 -4\nprint position Tree#2", "only 1 named Tree"},
};

INSTANTIATE_TEST_SUITE_P(Lines, ScenarioLanguage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

// Quoted words keep spaces, escape quotes and backslashes, and break lines at \n.
TEST(ScenarioWords, QuotesAndEscapes) {
  EXPECT_EQ(splitScenarioLine(R"(expect log "a \"b\"\nc\\d" 2 # note)"),
            (std::vector<std::string>{"expect", "log", "a \"b\"\nc\\d", "2"}));
}

// A file without commands fails; one that checks nothing passes and says so.
TEST(ScenarioClosingLine, EmptyFailsAndUncheckedSaysSo) {
  std::ostringstream out, err;
  ScenarioRunner runner(gameFactory(), out, err);
  EXPECT_EQ(runner.runText("# nothing but a comment\n\n   \n", "empty"), 1);
  EXPECT_NE(err.str().find("empty: no commands"), std::string::npos) << err.str();
  EXPECT_EQ(runner.runText("load Home\nframes 1\nprint scene\n", "measure"), 0);
  EXPECT_NE(out.str().find("scenario measure: passed, but checked nothing (no expect and no until)"), std::string::npos)
      << out.str();
  out.str("");
  EXPECT_EQ(runner.runText("frames 1\nexpect scene Home\n", "checked"), 0);
  EXPECT_EQ(out.str(), "scenario checked: passed\n");
}

// The network's raw reports: any format, the main unit unless one is named; bad words refused.
TEST(ScenarioAdvertEvents, ReportWhateverIsOnScreen) {
  std::ostringstream out, err;
  ScenarioRunner runner(
      [] {
        GameOptions o;
        o.contentDir = contentDir();
        o.echoLog = false;
        o.ads = AdBackend::Scripted;
        return makeGame(std::move(o));
      },
      out, err);
  const char* good =
      "load Home\nframes 2\nexpect ad-showing none\npref int Coins 0\nads event rewarded reward\nframes 1\n"
      "expect pref int Coins 1500\nads event interstitial revenue interstitialAdUnitId\nads event rewarded click\nframes 1\n"
      "expect log-count \"Interstitial revenue paid\" 1\nexpect log-count \"Rewarded ad clicked\" 1\n";
  EXPECT_EQ(runner.runText(good, "events"), 0) << err.str();
  const std::pair<const char*, const char*> bad[] = {
      {"ads event banner wave", "events:1: 'wave' is not an advert event (reward, revenue, click)"},
      {"ads event poster click", "events:1: 'poster' is not an advert format"},
      {"ads event banner click bannerAdUnitId more", "'ads event' takes FORMAT reward|revenue|click [ID], not 'more'"},
      {"ads event banner", "'ads event' needs 2 argument(s)"},
  };
  for (const auto& [text, message] : bad) {
    err.str("");
    EXPECT_EQ(runner.runText(text, "events"), 1) << text;
    EXPECT_NE(err.str().find(message), std::string::npos) << text << "\ngot: " << err.str();
  }
}

// A finger presses what is on top where it lands: a button under an open panel is not reached.
TEST(ScenarioPointer, PressesWhatIsOnTop) {
  std::ostringstream out, err;
  ScenarioRunner runner(gameFactory(), out, err);
  const char* text =
      "pref int Mode 1\npref int CurrentLevel 0\nload GamePlay\nseconds 1\n"
      // The instructions card covers the mission: the pause button under it takes no finger.
      "pointer click Canvas/GameplayPanel/PauseButton\nframes 1\nexpect active Canvas/PausePanel false\n"
      "pointer click Canvas/InstructionsPanel/Card/StartButton\nframes 2\n"
      "pointer click Canvas/GameplayPanel/PauseButton\nframes 1\nexpect active Canvas/PausePanel true\n";
  EXPECT_EQ(runner.runText(text, "covered"), 0) << err.str();
  EXPECT_NE(out.str().find("pointer click Canvas/GameplayPanel/PauseButton: "), std::string::npos) << out.str();
}

// Content next to the scenario replaces the game's: a template the level spawns, and a scene of
// the build list. Both hold across a restart, which starts a fresh bridge.
TEST(ScenarioLoadFile, ReplacesTemplatesAndScenesForWhatLoadsAfter) {
  test::TempDir dir;
  dir.write("Stone.json", R"({"name": "Tree", "components": [{"type": "BoxCollider"}]})");
  dir.write("Tiny.json", R"({"objects": [{"name": "Marker", "position": [1, 2, 3]}]})");
  dir.write("broken.json", "{ not json");
  auto script = dir.write("case.scenario",
                          "load-file Stone.json\nload GamePlay\nspawn Tree 0 0 0\n"
                          "expect components-at Tree#1 BoxCollider 1\nprint position Tree#1/Crown\n");
  std::ostringstream out, err;
  ScenarioRunner runner(gameFactory(), out, err);
  EXPECT_EQ(runner.runFile(script.string()), 1);
  // The template the file named (by its own name) has no crown.
  EXPECT_NE(err.str().find("case.scenario:5: no object at 'Tree#1/Crown'"), std::string::npos) << err.str();

  err.str("");
  script = dir.write("scene.scenario",
                     "load-file Tiny.json Home\nload Home\nexpect position Marker 1 2 3\nrestart\nload 1\n"
                     "expect position Marker 1 2 3\nload-file Tiny.json Arena\nload Arena\nexpect scene Arena\n"
                     "load-file broken.json\n");
  EXPECT_EQ(runner.runFile(script.string()), 1);
  EXPECT_NE(err.str().find("scene.scenario:10: load-file: "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("broken.json is not a JSON object"), std::string::npos) << err.str();

  err.str("");
  EXPECT_EQ(runner.runText("load-file missing.json\n", "gone"), 1);
  EXPECT_NE(err.str().find("gone:1: load-file: cannot open"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace hs
