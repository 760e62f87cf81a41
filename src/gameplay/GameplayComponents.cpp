/*
 * Gathers the gameplay component classes in one place and hands each to the engine's type table.
 * CameraControl, CharacterControl and GameManager show the pattern: a class carries a kTypeName
 * and a describe function listing its fields and operations. The code holds no state of its own
 * and does nothing until it is called with a table.
 */
#include "gameplay/MiniMapHider.h"
#include "gameplay/GameplayComponents.h"

#include "gameplay/AnimatorGo.h"
#include "gameplay/Autopilot.h"
#include "gameplay/BullController.h"
#include "gameplay/CameraControl.h"
#include "gameplay/CharacterControl.h"
#include "gameplay/GameManager.h"
#include "gameplay/GizmoVisualizer.h"
#include "gameplay/HumanController.h"
#include "gameplay/HumanController2.h"
#include "gameplay/MComparer.h"
#include "gameplay/MiniMapComponent.h"
#include "gameplay/NewCodeGamePlay.h"
#include "gameplay/PEDestoryTimed.h"
#include "gameplay/OnPlayerEnter.h"
#include "gameplay/Player.h"
#include "gameplay/RaceAutopilot.h"
#include "gameplay/RaceBullChoice.h"
#include "gameplay/RaceController.h"
#include "gameplay/RaceCountdown.h"
#include "gameplay/RaceSpeedometer.h"
#include "gameplay/RaceWaitingNote.h"
#include "gameplay/Rotator.h"
#include "gameplay/VehicleCamera.h"
#include "gameplay/VirtualJoystick.h"
#include "gameplay/WaypointsManager.h"
#include "gameplay/rotationscript.h"
#include "platform/engine/ComponentType.h"

namespace hs {

// A new gameplay component needs both its include above and a line here. Each class is added once,
// and the table belongs to the caller, which passes it by reference to be filled.
void registerGameplayComponents(ComponentTypes& types) {
  types.add<AnimatorGo>();
  types.add<Autopilot>();
  types.add<MiniMapHider>();
  types.add<BullController>();
  types.add<CameraControl>();
  types.add<CharacterControl>();
  types.add<GameManager>();
  types.add<GizmoVisualizer>();
  types.add<HumanController>();
  types.add<HumanController2>();
  types.add<MComparer>();
  types.add<MiniMapComponent>();
  types.add<NewCodeGamePlay>();
  types.add<PEDestoryTimed>();
  types.add<OnPlayerEnter>();
  types.add<Player>();
  types.add<RaceAutopilot>();
  types.add<RaceBullChoice>();
  types.add<RaceController>();
  types.add<RaceCountdown>();
  types.add<RaceSpeedometer>();
  types.add<RaceWaitingNote>();
  types.add<Rotator>();
  types.add<VehicleCamera>();
  types.add<VirtualJoystick>();
  types.add<WaypointsManager>();
  types.add<rotationscript>();
}

}  // namespace hs
