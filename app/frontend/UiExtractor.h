#pragma once
// Turns the engine's UI model (canvases, rectangles, images, texts, buttons, the minimap) into
// the UI renderer's draw list, in drawable pixels with the origin at the top left.

#include "desktop/UiDrawList.h"

namespace hs {

class Engine;

struct UiExtractOptions {
  int width = 1280;   // drawable pixels
  int height = 720;
};

void extractUi(const Engine& engine, const UiExtractOptions& options, UiDrawList& out);

}  // namespace hs
