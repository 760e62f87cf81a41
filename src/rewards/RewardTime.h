#pragma once
// The timed rewards keep the time of their last payment as a date text in the player's culture.
// These read and write it; a text that no longer reads (the culture changed since) counts as
// written now: it is written again in the current culture, with one warning.

#include <string_view>

namespace hs {

class Engine;
struct LocalDateTime;

LocalDateTime localNow(Engine& engine);
// Writes the current local time under `key` in the date text form.
void storeNow(Engine& engine, std::string_view key);
// Hours from the time under `key` to now (negative when it lies ahead); 0 when the key is absent.
double hoursSinceStored(Engine& engine, std::string_view key);

}  // namespace hs
