/*
 * Registers the audio source and UI component types with the table it is given. add() takes the
 * type itself, so a kind added here needs its header included too.
 */
#include "platform/ui/UiComponents.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hs {

void registerPlatformComponents(ComponentTypes& types) {
  types.add<AudioSource>();
  types.add<Button>();
  types.add<Canvas>();
  types.add<CanvasGroup>();
  types.add<Collider2D>();
  types.add<Image>();
  types.add<RectTransform>();
  types.add<Text>();
}

}  // namespace hs
