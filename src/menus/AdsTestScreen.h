/*
 * Three named operations drive the screen: two swap which panel is active and the third loads the
 * scene called GamePlay. Each panel reference is checked on its own, so with one left empty the
 * other still switches.
 */
#pragma once
// A test screen that switches between two panels and opens the gameplay scene.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Schema.h"

namespace hs {

class AdsTestScreen : public Component {
public:
  static constexpr std::string_view kTypeName = "AdsTestScreen";
  Ref<GameObject> MainMenuPannel;
  Ref<GameObject> selectionPannel;

  static void describe(Schema<AdsTestScreen>& s) {
    s.field("MainMenuPannel", &AdsTestScreen::MainMenuPannel);
    s.field("selectionPannel", &AdsTestScreen::selectionPannel);
    // Scene data binds operations by the quoted name, so changing a string here breaks its
    // binding.
    s.op("BtnMainMenu", &AdsTestScreen::BtnMainMenu);
    s.op("BtnSelection", &AdsTestScreen::BtnSelection);
    s.op("BtnGamePlay", &AdsTestScreen::BtnGamePlay);
  }
  void BtnMainMenu() {
    if (MainMenuPannel) MainMenuPannel->setActive(true);
    if (selectionPannel) selectionPannel->setActive(false);
  }
  void BtnSelection() {
    if (MainMenuPannel) MainMenuPannel->setActive(false);
    if (selectionPannel) selectionPannel->setActive(true);
  }
  void BtnGamePlay() { engine().loadScene("GamePlay"); }
};

}  // namespace hs
