#include "platform/bridge/Clipboard.h"

#ifdef HS_BRIDGE_HAVE_SDL
#include <SDL.h>
#endif

namespace hs {

bool copyToSystemClipboard(const std::string& text) {
#ifdef HS_BRIDGE_HAVE_SDL
  // SDL's clipboard belongs to its video subsystem; without a window there is nothing to copy to.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
#else
  (void)text;
  return false;
#endif
}

}  // namespace hs
