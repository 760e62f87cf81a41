/*
 * Adds the menu component classes to the type table that it is given. Each add<T>() takes the
 * class itself as its template argument, which is why the headers of all of them are included
 * here. A new menu component needs its include and its own add line before scene files can name
 * it.
 */
#include "menus/MenuComponents.h"

#include "menus/AdsTestScreen.h"
#include "menus/AppController.h"
#include "menus/BullSelection.h"
#include "menus/DestroyAdsLoadPannel.h"
#include "menus/DeveloperOnly.h"
#include "menus/GamePlayTestScreen.h"
#include "menus/LevelLock.h"
#include "menus/LevelSelection.h"
#include "menus/LoadingBar.h"
#include "menus/MainMenu.h"
#include "menus/PanelToggle.h"
#include "menus/SceneSwitch.h"
#include "menus/Settings.h"
#include "menus/ShowroomStage.h"
#include "menus/SoundManager.h"
#include "menus/adsSplash.h"
#include "menus/staticAd.h"
#include "platform/engine/ComponentType.h"

namespace hs {

void registerMenuComponents(ComponentTypes& types) {
  types.add<AdsTestScreen>();
  types.add<AppController>();
  types.add<BullSelection>();
  types.add<DestroyAdsLoadPannel>();
  types.add<DeveloperOnly>();
  types.add<GamePlayTestScreen>();
  types.add<LevelLock>();
  types.add<LevelSelection>();
  types.add<LoadingBar>();
  types.add<MainMenu>();
  types.add<PanelToggle>();
  types.add<SceneSwitch>();
  types.add<Settings>();
  types.add<ShowroomStage>();
  types.add<SoundManager>();
  types.add<adsSplash>();
  types.add<staticAd>();
}

}  // namespace hs
