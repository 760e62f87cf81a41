// A scene file: parsed, checked and built into a scene that is then dropped.
#include "FuzzGame.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hs::Runtime& game = hs::fuzz::game();
  hs::Scene scene("Fuzz", -1);
  hs::SceneLoader loader(*game.engine);
  loader.loadSceneText(hs::fuzz::text(data, size), "Scene file fuzz.json", scene);
  return 0;
}
