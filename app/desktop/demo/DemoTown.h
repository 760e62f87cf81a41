#pragma once
// A small sunny town with the bull in its square, and a HUD over it: what the render demo
// shows, and what the tests and the benchmark draw.

#include <cstdint>
#include <vector>

#include "desktop/RenderScene.h"
#include "desktop/UiDrawList.h"

namespace hs {

// Streets, 40 buildings, trees and lamps round a square, the bull and a few civilians.
// `copies` > 1 repeats the town block in a grid beside it (for load tests); the camera keeps
// looking at the first one.
RenderScene buildDemoTown(int copies = 1);

// A round coin-like badge, `size` pixels square, RGBA rows from the top.
std::vector<std::uint8_t> makeBadgePixels(int size);

// The HUD: a top bar with the coin counter, a rounded button with its label, a bar filled to
// 60% and a radial timer drawn with `badgeTexture`.
UiDrawList buildDemoUi(int width, int height, int badgeTexture);

}  // namespace hs
