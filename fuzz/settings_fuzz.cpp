// The small content files: the same text read as the settings, the sprite list and the build list.
#include "FuzzGame.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ContentJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hs::Runtime& game = hs::fuzz::game();
  if (auto doc = hs::parseContent(hs::fuzz::text(data, size), "Settings file fuzz.json", game.log)) {
    game.assets->readSettings(*doc, "Settings file fuzz.json");
    game.assets->readSpriteList(*doc, "Sprite list fuzz.json");
    game.readBuildList(*doc, "Build list fuzz.json");
    game.scenes = hs::SceneList();
  }
  return 0;
}
