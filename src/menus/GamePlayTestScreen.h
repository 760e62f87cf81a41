/*
 * Three operations put a panel up in place of the game view, and two take those panels down again,
 * either returning to the game view or leaving for another scene. Empty references are skipped
 * throughout, so a partly wired screen still responds.
 */
#pragma once
// A test screen that shows the gameplay panels one at a time.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Schema.h"

namespace hs {

class GamePlayTestScreen : public Component {
public:
  static constexpr std::string_view kTypeName = "GamePlayTestScreen";
  Ref<GameObject> pasuePannel;
  Ref<GameObject> gameOverPannel;
  Ref<GameObject> gameSuccessPannel;
  Ref<GameObject> gameOn;
  Ref<GameObject> lodingPannel;

  static void describe(Schema<GamePlayTestScreen>& s) {
    s.field("pasuePannel", &GamePlayTestScreen::pasuePannel);
    s.field("gameOverPannel", &GamePlayTestScreen::gameOverPannel);
    s.field("gameSuccessPannel", &GamePlayTestScreen::gameSuccessPannel);
    s.field("gameOn", &GamePlayTestScreen::gameOn);
    s.field("lodingPannel", &GamePlayTestScreen::lodingPannel);
    s.op("btnPause", &GamePlayTestScreen::btnPause);
    s.op("btnGameOver", &GamePlayTestScreen::btnGameOver);
    s.op("btnGameSuccess", &GamePlayTestScreen::btnGameSuccess);
    s.op("btnBack", &GamePlayTestScreen::btnBack);
    s.op("btnBackMainMenu", &GamePlayTestScreen::btnBackMainMenu);
  }
  void btnPause() { showInsteadOfGame(pasuePannel); }
  void btnGameOver() { showInsteadOfGame(gameOverPannel); }
  void btnGameSuccess() { showInsteadOfGame(gameSuccessPannel); }
  void btnBack() {
    hidePanels();
    set(gameOn, true);
  }
  void btnBackMainMenu() {
    hidePanels();
    // The scene is picked by index, so reordering the scene list changes where this leads.
    engine().loadScene(1);
  }

private:
  static void set(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
  }
  void showInsteadOfGame(const Ref<GameObject>& panel) {
    set(panel, true);
    set(gameOn, false);
  }
  // Leaves gameOn alone because the callers differ: btnBack switches it on afterwards, while
  // btnBackMainMenu goes on to load a scene.
  void hidePanels() {
    set(gameOverPannel, false);
    set(gameSuccessPannel, false);
    set(pasuePannel, false);
  }
};

}  // namespace hs
