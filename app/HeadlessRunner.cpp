/*
 * Drives a game without a window in one of two ways. run() follows the wall clock, feeding
 * measured time to the engine and the audio until told to stop, while autoplay() steps fixed
 * frames of one sixtieth of a second through two missions and a race. Results are read largely
 * from outside, from preferences and from canvas objects found by path, so renaming those objects
 * in a scene changes what is reported.
 */
#include "HeadlessRunner.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "platform/engine/Runtime.h"

#if __has_include("gameplay/Autopilot.h")
#include "gameplay/Autopilot.h"
#include "gameplay/GameManager.h"
#include "menus/PrefKeys.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Text.h"
#define HS_HAVE_AUTOPILOT 1
#endif

namespace hs {

int HeadlessRunner::run(double seconds, const std::function<bool()>& stop) {
  if (autoplay_) return autoplay(stop);
  using Clock = std::chrono::steady_clock;
  Engine& engine = *runtime_.engine;
  // Without its first scene there is no game to run, only an empty loop; the log says why.
  if (!engine.loadSceneNow(0)) return 1;
  // Starts empty so that the first scene is reported too; after that a line appears when the name
  // changes.
  std::string scene;
  auto begin = Clock::now();
  auto last = begin;
  const auto frame = std::chrono::microseconds(16667);
  while (!engine.quitRequested() && !stop()) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    runtime_.engine->frame(dt);
    runtime_.audio->update(engine.time().unscaledDeltaTime());
    if (engine.activeScene().name() != scene) {
      scene = engine.activeScene().name();
      out_ << "scene " << scene << std::endl;
    }
    if (seconds > 0 && std::chrono::duration<double>(Clock::now() - begin).count() >= seconds) break;
    // The wake-up time counts from this frame's start, so the work done comes off the wait: a 5 ms
    // frame sleeps for about 11.7 ms. A frame that overran is followed at once, with no debt
    // carried over.
    std::this_thread::sleep_until(now + frame);
  }
  return 0;
}

#ifdef HS_HAVE_AUTOPILOT

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kReportEvery = 10.0f;
constexpr float kMissionLimit = 240.0f;  // game seconds; a challenge level may never end by itself

// A missing object, or one without a Text, gives an empty string, so the report line is still
// printed.
std::string textAt(Engine& engine, const std::string& path) {
  GameObject* o = engine.findByPath(path);
  Text* t = o ? o->getComponent<Text>() : nullptr;
  return t ? t->text : std::string();
}

bool shown(Engine& engine, const std::string& path) {
  GameObject* o = engine.findByPath(path);
  return o && o->activeInHierarchy();
}

}  // namespace

bool HeadlessRunner::playMission(int mode, int level, const std::string& title, const std::function<bool()>& stop) {
  Engine& engine = *runtime_.engine;
  PreferencesStore& prefs = *runtime_.prefs;
  // Mode and level go in before the scene loads, so that its start-up can already read them.
  prefs.transaction([&] {
    prefs.setInt(keys::Mode, mode);
    prefs.setInt(keys::CurrentLevel, level);
  });
  // Taken before the mission so that coins already owned are not counted as kills.
  const int32_t coinsBefore = prefs.getInt(keys::Coins);
  if (!engine.loadSceneNow("GamePlay") || !GameManager::instance) {
    out_ << title << ": the gameplay scene could not be loaded\n";
    return false;
  }
  runtime_.seconds(1.0f, kFrame);  // the instruction is being typed
  GameManager* manager = GameManager::instance.get();
  if (!manager) return false;
  manager->StartGame();
  out_ << title << ": started with bull " << manager->bullIndex() << "\n";

  float played = 0.0f, sinceReport = 0.0f;
  const bool challenge = mode != 0;
  // In the free mission kills are worked out from the coins gained, 100 to a kill: going from 250
  // to 550 gives 3.
  auto kills = [&] {
    return challenge ? std::to_string(manager->kills())
                     : std::to_string((prefs.getInt(keys::Coins) - coinsBefore) / 100);
  };
  while (!stop() && played < kMissionLimit) {
    runtime_.frames(1, kFrame);
    played += kFrame;
    sinceReport += kFrame;
    // Fetched again after each frame, as the scene may have dropped its manager. The kills lambda
    // refers to this same variable and so uses the fresh pointer.
    manager = GameManager::instance.get();
    if (!manager) break;
    if (sinceReport >= kReportEvery) {
      sinceReport = 0.0f;
      out_ << title << ": t=" << static_cast<int>(played + 0.5f) << "s";
      if (!challenge) out_ << " time left " << textAt(engine, "Canvas/GameplayPanel/TimerBox/TimerText");
      out_ << " kills " << kills() << " coins " << prefs.getInt(keys::Coins) << std::endl;
    }
    const bool complete = shown(engine, "Canvas/MissionCompletePanel");
    const bool failed = shown(engine, "Canvas/MissionFailPanel");
    if (!complete && !failed) continue;
    const std::string card = complete ? "Canvas/MissionCompletePanel/Card/" : "Canvas/MissionFailPanel/Card/";
    // These frames are not added to played, so the time reported is when the panel appeared.
    runtime_.seconds(2.0f, kFrame);  // let the count-up finish
    out_ << title << ": " << textAt(engine, card + "Title") << " after " << static_cast<int>(played + 0.5f) << "s, "
         << kills() << " kills, " << textAt(engine, card + "CoinsEarnedText") << ", "
         << textAt(engine, card + "TotalCoinsText") << ", levels unlocked " << prefs.getInt(keys::LevelsUnlocked)
         << std::endl;
    return true;
  }
  out_ << title << ": no result within " << static_cast<int>(kMissionLimit) << "s" << std::endl;
  return false;
}

// The runners steer themselves; the autopilot boosts after each gate and closes the tutorial.
bool HeadlessRunner::playRace(const std::string& title, const std::function<bool()>& stop) {
  Engine& engine = *runtime_.engine;
  if (!engine.loadSceneNow("RacingMode")) {
    out_ << title << ": the racing scene could not be loaded\n";
    return false;
  }
  const std::string results = "Canvas/ResultsPanel/Card/";
  float played = 0.0f, raceTime = 0.0f;
  while (!stop() && played < kMissionLimit) {
    runtime_.frames(1, kFrame);
    played += kFrame;
    // raceTime gives the result, while played counts the frames run and bounds the loop even when
    // game time stands still: 5 s paused and 60 s raced are reported as 60 s.
    raceTime += engine.time().deltaTime();  // the tutorial stops the clock
    if (!shown(engine, "Canvas/ResultsPanel")) continue;
    out_ << title << ": finished after " << static_cast<int>(raceTime + 0.5f) << "s:";
    for (int i = 0; i < 4; ++i)
      out_ << " " << (i + 1) << ". " << textAt(engine, results + "Row" + std::to_string(i) + "/Name");
    out_ << "; your place " << textAt(engine, results + "PlaceBox/PlaceText") << std::endl;
    return true;
  }
  out_ << title << ": no result within " << static_cast<int>(kMissionLimit) << "s" << std::endl;
  return false;
}

int HeadlessRunner::autoplay(const std::function<bool()>& stop) {
  Input& input = runtime_.engine->input();
  input.setStickSource(StickSource::Autopilot);
  bool ok = playMission(0, keys::kFreeModeLevel, "free mission", stop);
  // The call stands before ok so that && cannot skip it: after a failed mission the rest still
  // play, and the exit code is 1.
  ok = playMission(1, 0, "challenge level 0", stop) && ok;
  ok = playRace("race", stop) && ok;
  input.setStickSource(StickSource::Keys);
  return ok ? 0 : 1;
}

#else

int HeadlessRunner::autoplay(const std::function<bool()>&) {
  out_ << "autoplay: the autopilot joins once the mission scene is in this build\n";
  return 0;
}

bool HeadlessRunner::playMission(int, int, const std::string&, const std::function<bool()>&) { return false; }
bool HeadlessRunner::playRace(const std::string&, const std::function<bool()>&) { return false; }

#endif

}  // namespace hs
