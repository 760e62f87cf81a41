#pragma once
// The mission controller of the gameplay scene. It reads the player's choices from the store when
// the scene wakes, brings the chosen bull onto its start place, types the instruction line, and
// after start spawns civilians and counts down (free mode) or counts kills (challenge mode). It
// ends the mission exactly once, settles the coins, unlocks the next level and runs the end
// panels with their count-up.

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/LevelInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Schema.h"

namespace hs {

class CameraControl;
class CharacterControl;
class ParticleSystem;
class Text;
class VehicleCamera;

class GameManager : public Component {
public:
  static constexpr std::string_view kTypeName = "GameManager";
  static constexpr int32_t kFreeModeSeconds = 90;
  static constexpr float kSpawnInterval = 10.0f;
  static constexpr int32_t kCiviliansAtStart = 5;
  static constexpr int32_t kCompletionBonus = 500;
  static constexpr int32_t kCountUpSteps = 50;
  static constexpr const char* kChallengeInstruction = "Kill all civilians before they reach finish line";
  static constexpr const char* kFreeInstruction = "Kill as many civilians as you can in given time";
  static constexpr const char* kTimeUpTitle = "Time's Up";
  // Why a challenge was lost, under the "Mission Failed" title.
  static constexpr const char* kCivilianReachedFinish = "A civilian reached the finish line";

  static Ref<GameManager> instance;

  Ref<GameObject> instructionsPanel;
  Ref<GameObject> gameplayPanel;
  Ref<GameObject> pausePanel;
  Ref<GameObject> missionCompletePanel;
  Ref<GameObject> missionFailPanel;
  Ref<GameObject> freeMode;
  Ref<GameObject> challengeMode;
  Ref<GameObject> coinAnimator;
  std::vector<Ref<GameObject>> bullPrefabs;
  std::vector<TemplateRef> civiliansFreeMode;
  Ref<GameObject> bullFreeModePos;
  Ref<GameObject> bullChallengeModePos;
  Ref<GameObject> finishLine;
  Ref<GameObject> finishLinePositions;
  Ref<CameraControl> cameraControl;
  Ref<VehicleCamera> vehicleCamera;
  Ref<ParticleSystem> bullHitPS;
  Ref<Text> killsText;
  Ref<Text> coinsTextGameplay;
  Ref<Text> coinsEarnedTextGameComplete;
  Ref<Text> coinsTextGameComplete;
  Ref<Text> coinsEarnedTextGameover;
  Ref<Text> coinsTextGameover;
  Ref<Text> failReasonText;  // the line that says why the mission was lost (empty on time up)
  Ref<Text> instructionText;
  Ref<Text> timerText;
  std::vector<LevelInfo> levelInfo;
  // The scene's ad controller; while it is empty every advert request is skipped.
  Ref<Component> GpPlugin;

  static void describe(Schema<GameManager>& s);

  void awake() override;
  void start() override;
  void update() override;

  void StartGame();
  void InstantiateCivilians();
  void CivilianKill();
  void MissionComplete();
  void MissionFail(int32_t reason);
  void DisableCoinAnimator();
  void Pause();
  void Resume();
  void Home();
  void Restart();
  void Next();
  void Attack();

  Routine<> InstantiateCiviliansCoroutine();
  Routine<> WriteText(std::string str);
  Routine<> TimerCoroutine();
  Routine<> MissionCompleteCoroutine();
  Routine<> MissionFailCoroutine();

  // Mission state, read by the autopilot, the runners and the tests.
  int32_t level() const { return currentLevel; }
  int32_t bullIndex() const { return currentBull; }
  int32_t mode() const { return currentMode; }
  bool gameOver() const { return isGameOver; }
  int32_t secondsLeft() const { return timeLeft; }
  int32_t kills() const { return killsCounter; }
  int32_t earned() const { return coinsEarned; }
  GameObject* bull() const { return bullObj.get(); }
  CharacterControl* bullControl() const;
  // The record of the level being played; null in free mode or without level data.
  LevelInfo* currentLevelInfo();

  // The count-up of an end panel: how many steps of which size (none for nothing earned).
  struct CountUp {
    int32_t steps = 0;
    int32_t step = 0;
  };
  static CountUp countUpFor(int32_t earned);

private:
  void keepChoicesInsideTables();
  bool levelInTables(int32_t level) const;
  void setUpChallenge();
  void setUpFreeMode();
  void showKills();
  void showTime();
  void requestInterstitial();

  int32_t currentLevel = 0;
  int32_t currentBull = 0;
  int32_t currentMode = 0;
  int32_t startCoins = 0;
  bool isGameOver = false;
  Ref<GameObject> bullObj;
  Ref<CharacterControl> characterControl;
  int32_t timeLeft = 0;
  int32_t killsCounter = 0;
  int32_t coinsEarned = 0;
  RoutineHandle<> writeTextCoroutine;
  RoutineHandle<> timerCoroutine;
  std::string colonText = " : ";
  // Made once and awaited again by every routine step.
  WaitForSeconds wait{0.02f};
  WaitForSeconds waitOneSec{1.0f};
  WaitForSeconds waitTemp{0.01f};
  WaitForSeconds waitSpawn{kSpawnInterval};
};

}  // namespace hs
