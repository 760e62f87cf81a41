/*
 * Maps one-word or two-word keys to handlers; a key added again replaces the earlier handler, and
 * a two-word match wins over the first word alone.
 */
#include "scenario/ScenarioCommands.h"

namespace hs {

void ScenarioCommands::add(const std::string& key, ScenarioCommand command) { commands_[key] = std::move(command); }

const ScenarioCommand* ScenarioCommands::find(const std::vector<std::string>& words) const {
  if (words.empty()) return nullptr;
  if (words.size() > 1) {
    if (auto it = commands_.find(words[0] + " " + words[1]); it != commands_.end()) return &it->second;
  }
  if (auto it = commands_.find(words[0]); it != commands_.end()) return &it->second;
  return nullptr;
}

}  // namespace hs
