#pragma once
// Detour trusts the counts and indices inside tile data completely. Tiles read from disk are
// checked against their own size and against each other before Detour sees them.

#include <cstddef>

namespace hs::nav {

bool tileIsSound(const unsigned char* data, std::size_t size);

}  // namespace hs::nav
