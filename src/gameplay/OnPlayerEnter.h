#pragma once
// The finish line: writes each runner's name into the finishing order as it crosses, stops it on
// the line, remembers the player's place and hides the racing controls when the player crosses,
// and shows the results once four runners are in. Also the race's pause, resume, restart and
// home buttons.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class RaceController;
class Text;

class OnPlayerEnter : public Component {
public:
  static constexpr std::string_view kTypeName = "OnPlayerEnter";
  static constexpr int32_t kRunners = 4;

  int32_t CounterOfPosition = 0;
  int32_t PlayerPosition = 0;
  Ref<Text> Rankk;
  Ref<GameObject> TurnOnPanel;
  Ref<GameObject> TurnOffPanel;
  std::vector<Ref<Text>> BullName;

  static void describe(Schema<OnPlayerEnter>& s);

  void start() override;
  void onTriggerEnter(const TriggerContact& contact) override;

  void GiveRank();
  void PauseIT();
  void ResumeIt();
  void Restartscene();
  void Homescene();

private:
  // Runners already placed: one stopped on the line and nudged out and back in by the others
  // keeps its place.
  std::vector<Ref<RaceController>> crossed_;
};

}  // namespace hs
