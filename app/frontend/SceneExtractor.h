#pragma once
// Turns the engine's live scene into the renderer's plain frame data: the drawing camera, the
// sun, and one primitive or model per active mesh renderer (plus the bursts of playing particle
// effects). Models come from `models`; without it every mesh renderer draws its primitive.

#include "desktop/RenderScene.h"

namespace hs {

class Engine;
class ModelLibrary;

// Meshes well outside the camera's view are left out: a software renderer shades every vertex it
// is given. The margin keeps objects just outside the view, whose shadows may fall into it.
void extractRenderScene(const Engine& engine, RenderScene& out, float aspect = 16.0f / 9.0f,
                        ModelLibrary* models = nullptr);

}  // namespace hs
