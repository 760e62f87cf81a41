#pragma once
// Recast's voxel pipeline from triangle soup to one Detour tile, as raw bytes.

#include <string>
#include <vector>

#include "platform/navigation/NavBuildSettings.h"

namespace hs::nav {

// Fills `tile` and returns true, or leaves it empty and says why in `error`.
bool buildTile(const NavGeometry& geometry, const NavBuildSettings& settings,
               std::vector<unsigned char>& tile, std::string& error);

}  // namespace hs::nav
