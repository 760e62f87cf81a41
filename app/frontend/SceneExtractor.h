#pragma once
// Turns the engine's live scene into the renderer's plain frame data: the drawing camera, the
// sun, and one primitive per active mesh renderer (plus the bursts of playing particle effects).

#include "desktop/RenderScene.h"

namespace hs {

class Engine;

void extractRenderScene(const Engine& engine, RenderScene& out);

}  // namespace hs
