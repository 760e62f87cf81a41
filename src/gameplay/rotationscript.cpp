/*
 * A positive speeIt lowers the z angle on every update.
 */
#include "gameplay/rotationscript.h"

#include "platform/engine/GameObject.h"

namespace hs {

void rotationscript::update() { transform().rotate({0.0f, 0.0f, -speeIt}); }

}  // namespace hs
