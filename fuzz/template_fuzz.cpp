// A template file, built as a placement builds it; it may place itself by its name, "Fuzz".
#include "FuzzGame.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hs::Runtime& game = hs::fuzz::game();
  // An input that does not parse must not build the one before it.
  game.assets->addTemplate("Fuzz", "{}");
  game.assets->addTemplate("Fuzz", std::string(hs::fuzz::text(data, size)));
  if (hs::TemplateRef t = game.assets->findTemplate("Fuzz")) {
    hs::SceneLoader loader(*game.engine);
    std::unique_ptr<hs::GameObject> built = loader.buildTemplate(*t);
  }
  return 0;
}
