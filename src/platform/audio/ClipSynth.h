#pragma once
// The game's own sounds, made from code so the game needs no binary assets to ship: mono,
// 16-bit, 44100 Hz, the same bytes on every run.

#include "platform/audio/AudioClip.h"

#include <span>
#include <string_view>

namespace hs {

// "click", "coin", "death_male", "death_female", "hit", "fanfare", "count", "purchase", "music".
std::span<const std::string_view> synthClipNames();

// An empty ClipRef for a name the synthesiser does not know.
ClipRef synthesizeClip(std::string_view name);

}  // namespace hs
