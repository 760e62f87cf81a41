/*
 * Runs one mission from scene wake to end panel. Waking loads the level, bull, mode and coin
 * balance from the store, forces them into the scene's tables and sets up either free mode (mode
 * 0) or a challenge. StartGame then brings in the civilians, and the mission ends through the
 * countdown, the kill count or an outside call. Both endings pass the isGameOver gate, so the
 * first one wins and the other does nothing. Coins earned are the stored balance less the balance
 * at wake, and the slow parts, such as typing, spawning, countdown and panels, run as routines.
 */
#include "gameplay/GameManager.h"

#include <algorithm>

#include "gameplay/CameraControl.h"
#include "gameplay/CharacterControl.h"
#include "gameplay/HumanController2.h"
#include "gameplay/SceneCalls.h"
#include "gameplay/VehicleCamera.h"
#include "gameplay/VirtualJoystick.h"
#include "gameplay/WaypointsManager.h"
#include "menus/CoinBalance.h"
#include "menus/PrefKeys.h"
#include "menus/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "platform/world/ParticleSystem.h"

namespace hs {

// Set by awake, so a newly loaded scene's manager replaces the one before it. Callers test it for
// null, since a scene may have no manager.
Ref<GameManager> GameManager::instance;

namespace {

// The loader and the advert operations are reached by these strings, not by C++ types, so the
// spelling has to stay exactly as the other side registers it.
constexpr std::string_view kMediumLoaderType = "MeduimAdLoader";
constexpr std::string_view kHideMediumOp = "HideMrec";
constexpr std::string_view kInterstitialOp = "ShowInterstitial";
constexpr const char* kCoinsEarned = "Coins Earned: ";
constexpr const char* kTotalCoins = "Total Coins: ";

// Copies position and rotation together. With either object missing nothing moves, so a scene
// without a start place leaves the bull where it was authored.
void place(GameObject* object, const GameObject* at) {
  if (!object || !at) return;
  object->transform().setPosition(at->transform().position());
  object->transform().setRotation(at->transform().rotation());
}

// Hides the parent rather than the text itself, so whatever else sits under that parent goes with
// it.
void hideParentOf(const Text* text) {
  if (!text) return;
  if (GameObject* parent = text->gameObject().parent()) parent->setActive(false);
}

void setActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->setActive(active);
}

void setText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.get()) t->text = std::move(value);
}

// An empty reference counts as no children, which makes levelInTables reject every level when a
// position holder is not set.
std::size_t childCount(const Ref<GameObject>& object) { return object ? object->childCount() : 0; }

}  // namespace

// The strings are the names under which scene data and buttons reach these members, so renaming a
// C++ member must leave its string alone.
void GameManager::describe(Schema<GameManager>& s) {
  s.field("instructionsPanel", &GameManager::instructionsPanel);
  s.field("gameplayPanel", &GameManager::gameplayPanel);
  s.field("pausePanel", &GameManager::pausePanel);
  s.field("missionCompletePanel", &GameManager::missionCompletePanel);
  s.field("missionFailPanel", &GameManager::missionFailPanel);
  s.field("freeMode", &GameManager::freeMode);
  s.field("challengeMode", &GameManager::challengeMode);
  s.field("coinAnimator", &GameManager::coinAnimator);
  s.field("bullPrefabs", &GameManager::bullPrefabs);
  s.field("civiliansFreeMode", &GameManager::civiliansFreeMode);
  s.field("bullFreeModePos", &GameManager::bullFreeModePos);
  s.field("bullChallengeModePos", &GameManager::bullChallengeModePos);
  s.field("finishLine", &GameManager::finishLine);
  s.field("finishLinePositions", &GameManager::finishLinePositions);
  s.field("cameraControl", &GameManager::cameraControl);
  s.field("vehicleCamera", &GameManager::vehicleCamera);
  s.field("bullHitPS", &GameManager::bullHitPS);
  s.field("killsText", &GameManager::killsText);
  s.field("coinsTextGameplay", &GameManager::coinsTextGameplay);
  s.field("coinsEarnedTextGameComplete", &GameManager::coinsEarnedTextGameComplete);
  s.field("coinsTextGameComplete", &GameManager::coinsTextGameComplete);
  s.field("coinsEarnedTextGameover", &GameManager::coinsEarnedTextGameover);
  s.field("coinsTextGameover", &GameManager::coinsTextGameover);
  s.field("instructionText", &GameManager::instructionText);
  s.field("timerText", &GameManager::timerText);
  s.field("levelInfo", &GameManager::levelInfo);
  s.field("GpPlugin", &GameManager::GpPlugin);
  s.op("StartGame", &GameManager::StartGame);
  s.op("InstantiateCivilians", &GameManager::InstantiateCivilians);
  s.op("CivilianKill", &GameManager::CivilianKill);
  s.op("MissionComplete", &GameManager::MissionComplete);
  s.op("MissionFail", &GameManager::MissionFail);
  s.op("DisableCoinAnimator", &GameManager::DisableCoinAnimator);
  s.op("Pause", &GameManager::Pause);
  s.op("Resume", &GameManager::Resume);
  s.op("Home", &GameManager::Home);
  s.op("Restart", &GameManager::Restart);
  s.op("Next", &GameManager::Next);
  s.op("Attack", &GameManager::Attack);
}

// ---- wake and first run

void GameManager::awake() {
  Engine& e = engine();
  e.setSleepTimeout(Engine::kSleepNever);
  // Pause sets the scale to 0, and Restart, Next and Home do not set it back. A scene reloaded
  // from the pause panel would stay frozen without this.
  e.time().setTimeScale(1.0f);
  instance = this;

  PreferencesStore& prefs = e.prefs();
  currentLevel = prefs.getInt(keys::CurrentLevel);
  currentBull = prefs.getInt(keys::CurrentVehicle);
  currentMode = prefs.getInt(keys::Mode);
  // The baseline for the coins earned, taken before any kill can pay out. Both endings subtract it
  // from the stored balance.
  startCoins = prefs.getInt(keys::Coins);
  // Must come before the bull table is indexed and before the mode set-up, since both use the
  // stored numbers directly as indices.
  keepChoicesInsideTables();

  if (!bullPrefabs.empty()) bullObj = bullPrefabs[static_cast<std::size_t>(currentBull)];
  if (GameObject* bull = bullObj.get()) {
    bull->setActive(true);
    characterControl = bull->getComponent<CharacterControl>();
  }

  if (currentMode != 0) setUpChallenge();
  else setUpFreeMode();

  writeTextCoroutine = startRoutine(WriteText(currentMode != 0 ? kChallengeInstruction : kFreeInstruction));
  if (CameraControl* cam = cameraControl.get()) cam->target = bullObj;
  if (VehicleCamera* cam = vehicleCamera.get()) cam->target = bullObj;
}

// A level needs an entry in all three tables: its record, a bull start place and a finish line
// place. With 10 records but only 8 start places, levels 0 to 7 pass at most.
bool GameManager::levelInTables(int32_t level) const {
  if (level < 0) return false;
  auto l = static_cast<std::size_t>(level);
  return l < levelInfo.size() && l < childCount(bullChallengeModePos) && l < childCount(finishLinePositions);
}

// A damaged or hand-edited store may hold a bull or level this scene does not have; the mission
// then plays with the first of each rather than reading past the tables.
void GameManager::keepChoicesInsideTables() {
  std::string stored, instead;
  // Gathers both corrections into one warning. A stored bull 7 and level 40 that do not fit give
  // "stored bull 7 and level 40 not in this scene, playing bull 0 and level 0 instead".
  auto note = [&](const std::string& what, int32_t value) {
    stored += (stored.empty() ? "" : " and ") + what + " " + std::to_string(value);
    instead += (instead.empty() ? "" : " and ") + what + " 0";
  };
  // The limit is at least 1, so bull 0 passes without a warning in a scene with no bulls; awake
  // tests for the empty table before indexing it.
  if (currentBull < 0 || static_cast<std::size_t>(currentBull) >= std::max<std::size_t>(bullPrefabs.size(), 1)) {
    note("bull", currentBull);
    currentBull = 0;
  }
  // The level is checked only for a challenge, because free mode uses no level tables.
  if (currentMode != 0 && !levelInTables(currentLevel)) {
    note("level", currentLevel);
    currentLevel = 0;
  }
  if (!stored.empty())
    engine().log().warning("GameManager: stored " + stored + " not in this scene, playing " + instead + " instead");
}

void GameManager::setUpChallenge() {
  hideParentOf(timerText.get());
  auto level = static_cast<std::size_t>(currentLevel);
  if (GameObject* starts = bullChallengeModePos.get()) place(bullObj.get(), starts->child(level));
  setActive(challengeMode, true);
  if (GameObject* places = finishLinePositions.get()) place(finishLine.get(), places->child(level));
  // The target is the number of persons in the level, replacing whatever the scene data held. It
  // has to be set before showKills, which prints it.
  if (LevelInfo* info = currentLevelInfo()) info->targetKills = static_cast<int32_t>(info->persons.size());
  showKills();
}

void GameManager::setUpFreeMode() {
  place(bullObj.get(), bullFreeModePos.get());
  setActive(finishLine, false);
  setActive(freeMode, true);
  hideParentOf(killsText.get());
  // Spawning starts at wake, not at StartGame, so the first interval already runs while the
  // instructions are up.
  startRoutine(InstantiateCiviliansCoroutine());
}

void GameManager::start() {
  if (Component* loader = findComponentNamed(engine(), kMediumLoaderType)) requestOperation(loader, kHideMediumOp);
}

// Debug keys of a hardware keyboard; the window front-end only lets them through when asked to.
void GameManager::update() {
  const Input& input = engine().input();
  if (input.keyDown("p")) MissionComplete();
  else if (input.keyDown("o")) MissionFail(1);
}

// ---- playing

void GameManager::StartGame() {
  // Stops the typing routine, which would otherwise go on adding letters to a hidden panel.
  stopRoutine(writeTextCoroutine);
  setActive(instructionsPanel, false);
  setActive(gameplayPanel, true);

  if (currentMode == 0) {
    for (int i = 0; i < kCiviliansAtStart; ++i) InstantiateCivilians();
    timerCoroutine = startRoutine(TimerCoroutine());
    return;
  }
  LevelInfo* info = currentLevelInfo();
  if (!info) return;
  info->targetKills = static_cast<int32_t>(info->persons.size());
  const std::size_t n = info->persons.size();
  if (info->targetPaths.size() < n || info->humanStartPositions.size() < n || info->pathCounter.size() < n)
    engine().log().warning("GameManager: level " + std::to_string(currentLevel) +
                           " lists fewer routes, start places or start points than persons");
  for (std::size_t i = 0; i < n; ++i) {
    engine().log().info("In here!");
    // The lists may be shorter than persons, so each is checked on its own. A person without a
    // start place appears at the origin, unrotated, and one without a route or start point keeps
    // its template's values.
    const GameObject* at = i < info->humanStartPositions.size() ? info->humanStartPositions[i].get() : nullptr;
    Vec3 position = at ? at->transform().position() : Vec3(0.0f);
    Quat rotation = at ? at->transform().rotation() : Quat(1, 0, 0, 0);
    GameObject* copy = engine().instantiate(info->persons[i], position, rotation);
    if (!copy) continue;
    if (auto* human = copy->getComponent<HumanController2>()) {
      if (i < info->targetPaths.size()) human->path = info->targetPaths[i];
      if (i < info->pathCounter.size()) human->pathCounter = info->pathCounter[i];
    }
  }
}

void GameManager::InstantiateCivilians() {
  WaypointsManager* registry = WaypointsManager::instance.get();
  // Checked before the draws, because an empty table has no index to draw.
  if (civiliansFreeMode.empty() || !registry || registry->waypoints.empty()) {
    engine().log().warning("GameManager: free mode needs civilian templates and waypoints");
    return;
  }
  Random& random = engine().random();
  const TemplateRef& person = civiliansFreeMode[static_cast<std::size_t>(
      random.range(0, static_cast<int32_t>(civiliansFreeMode.size())))];
  const GameObject* at = registry->waypoints[static_cast<std::size_t>(
      random.range(0, static_cast<int32_t>(registry->waypoints.size())))].get();
  if (!at) return;
  engine().instantiate(person, at->transform().position(), at->transform().rotation());
}

Routine<> GameManager::InstantiateCiviliansCoroutine() {
  while (!isGameOver) {
    co_await waitSpawn;
    InstantiateCivilians();
  }
}

// The string is taken by value because the routine outlives the call that starts it. Letters are
// appended one per 0.02 seconds, so text already in the label stays in front.
Routine<> GameManager::WriteText(std::string str) {
  for (char c : str) {
    if (Text* t = instructionText.get()) t->text += c;
    co_await wait;
  }
}

Routine<> GameManager::TimerCoroutine() {
  // The 90 is shown once here and again on the first pass of the loop, and the last value shown is
  // "0 : 1". The final test keeps a mission that has already ended from failing on time.
  timeLeft = kFreeModeSeconds;
  co_await nextFrame();
  showTime();
  co_await waitOneSec;
  while (timeLeft > 0) {
    showTime();
    co_await waitOneSec;
    --timeLeft;
  }
  if (!isGameOver) MissionFail(1);
}

// Whole minutes, the separator, the seconds left over; neither with leading zeros ("1 : 5").
void GameManager::showTime() {
  setText(timerText, std::to_string(timeLeft / 60) + colonText + std::to_string(timeLeft % 60));
}

void GameManager::showKills() {
  const LevelInfo* info = currentLevelInfo();
  setText(killsText, std::to_string(killsCounter) + "     " + std::to_string(info ? info->targetKills : 0));
}

void GameManager::CivilianKill() {
  setActive(coinAnimator, true);
  invoke("DisableCoinAnimator", 1.0f);
  // The coin animation plays in either mode, but kills count towards a target only in mode 1.
  if (currentMode != 1) return;
  ++killsCounter;
  showKills();
  const LevelInfo* info = currentLevelInfo();
  // Uses "at least", so kills past the target still match; the isGameOver gate makes repeat calls
  // harmless.
  if (info && killsCounter >= info->targetKills) MissionComplete();
}

void GameManager::DisableCoinAnimator() { setActive(coinAnimator, false); }

// ---- the end

void GameManager::requestInterstitial() { requestOperation(GpPlugin.get(), kInterstitialOp); }

void GameManager::MissionComplete() {
  if (isGameOver) return;
  requestInterstitial();
  isGameOver = true;
  playSound(&SoundManager::levelCompleteClip);

  PreferencesStore& prefs = engine().prefs();
  int32_t total = 0;
  // The bonus and the unlock are one reward: both reach the disk or neither does.
  prefs.transaction([&] {
    total = changeCoins(prefs, kCompletionBonus);
    int32_t unlocked = prefs.getInt(keys::LevelsUnlocked);
    // Only playing the newest unlocked level opens another. With 3 stored, finishing level 3
    // stores 4, while replaying level 1 changes nothing; the first test keeps the stored value
    // from passing kLastLevel.
    if (unlocked <= keys::kLastLevel - 1 && currentLevel >= unlocked) prefs.setInt(keys::LevelsUnlocked, unlocked + 1);
  });
  // Covers the kills as well as the bonus: starting at 200, three kills at 100 and the bonus of
  // 500 give a total of 1000 and 800 earned.
  coinsEarned = total - startCoins;
  setText(coinsEarnedTextGameComplete, kCoinsEarned + std::to_string(coinsEarned));
  setText(coinsTextGameComplete, kTotalCoins + std::to_string(total));
  stopRoutine(timerCoroutine);
  startRoutine(MissionCompleteCoroutine());
}

// Small sums count by ones, larger ones in 50 equal steps: 30 gives 30 steps of 1, and 600 gives
// 50 steps of 12. Nothing earned, or a loss, gives no steps.
GameManager::CountUp GameManager::countUpFor(int32_t earned) {
  if (earned <= 0) return {};
  if (earned < kCountUpSteps) return {earned, 1};
  return {kCountUpSteps, earned / kCountUpSteps};
}

Routine<> GameManager::MissionCompleteCoroutine() {
  setText(coinsEarnedTextGameComplete, "");
  co_await waitOneSec;
  setActive(gameplayPanel, false);
  // The bull reads this shared vector every frame, so with the joystick's panel hidden a held
  // stick would keep it running.
  VirtualJoystick::inputVector = Vec3(0.0f);
  requestInterstitial();
  setActive(missionCompletePanel, true);
  co_await waitOneSec;

  const CountUp count = countUpFor(coinsEarned);
  playSound(&SoundManager::coinsCounting);
  int32_t shown = 0;
  for (int32_t i = 0; i < count.steps; ++i) {
    shown += count.step;
    setText(coinsEarnedTextGameComplete, kCoinsEarned + std::to_string(shown));
    co_await waitTemp;
  }
  co_await waitOneSec;
}

void GameManager::MissionFail(int32_t reason) {
  if (isGameOver) return;
  requestInterstitial();
  isGameOver = true;
  setActive(gameplayPanel, false);
  VirtualJoystick::inputVector = Vec3(0.0f);

  PreferencesStore& prefs = engine().prefs();
  int32_t total = prefs.getInt(keys::Coins);
  coinsEarned = total - startCoins;
  setText(coinsEarnedTextGameover, kCoinsEarned + std::to_string(coinsEarned));
  prefs.setInt(keys::Coins, total);
  setText(coinsTextGameover, kTotalCoins + std::to_string(total));

  // Reason 1 is time up. The title is found by position, as the first child of the panel's first
  // child, so reordering that panel breaks the lookup; another reason leaves the title alone.
  if (reason == 1) {
    GameObject* panel = missionFailPanel.get();
    GameObject* holder = panel ? panel->child(0) : nullptr;
    GameObject* title = holder ? holder->child(0) : nullptr;
    if (Text* t = title ? title->getComponent<Text>() : nullptr) t->text = kTimeUpTitle;
  }
  startRoutine(MissionFailCoroutine());
}

Routine<> GameManager::MissionFailCoroutine() {
  co_await waitOneSec;
  playSound(&SoundManager::coinsCounting);
  const CountUp count = countUpFor(coinsEarned);
  // Shows no numbers; it only delays the panel for as long as the count would take.
  for (int32_t i = 0; i < count.steps; ++i) co_await waitTemp;
  setActive(missionFailPanel, true);
}

// ---- buttons

void GameManager::Pause() {
  requestInterstitial();
  engine().time().setTimeScale(0.0f);
  setActive(pausePanel, true);
  setActive(gameplayPanel, false);
  SoundManager::click();
}

void GameManager::Resume() {
  engine().time().setTimeScale(1.0f);
  setActive(pausePanel, false);
  setActive(gameplayPanel, true);
  SoundManager::click();
}

void GameManager::Home() {
  engine().loadScene("home");
  SoundManager::click();
}

void GameManager::Restart() {
  engine().loadScene(std::string(engine().activeScene().name()));
  SoundManager::click();
}

void GameManager::Next() {
  if (currentLevel <= keys::kLastLevel - 1) {
    ++currentLevel;
    // Stored before the scene reloads, because the new manager reads its level from the store in
    // awake. At kLastLevel the same level is played again.
    engine().prefs().setInt(keys::CurrentLevel, currentLevel);
  }
  engine().loadScene(std::string(engine().activeScene().name()));
  SoundManager::click();
}

// Plays the bull's attack animation only; a kill still needs the head to touch a civilian.
void GameManager::Attack() {
  if (CharacterControl* bull = characterControl.get()) bull->Attack();
}

// ---- state

CharacterControl* GameManager::bullControl() const { return characterControl.get(); }

// Returns a pointer into levelInfo, valid only while that vector is not resized. Callers must
// handle null, which free mode and a missing record both give.
LevelInfo* GameManager::currentLevelInfo() {
  if (currentMode == 0 || currentLevel < 0 || static_cast<std::size_t>(currentLevel) >= levelInfo.size()) return nullptr;
  return &levelInfo[static_cast<std::size_t>(currentLevel)];
}

}  // namespace hs
