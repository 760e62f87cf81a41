/*
 * Adds a prize to the label of its kind, with the label's own text serving as the running total.
 * AddWinningItemOf takes the wheel's winning item and hands it to AddResources; without an object
 * or a wheel on it, nothing changes.
 */
#include "rewards/ResourceTracker.h"

#include <charconv>

#include "menus/CoinBalance.h"
#include "platform/engine/GameObject.h"
#include "rewards/WheelManager.h"

namespace hs {

namespace {
// A label that does not read as a whole number counts as 0.
int32_t labelValue(const std::string& text) {
  std::size_t from = text.find_first_not_of(" \t");
  std::size_t to = text.find_last_not_of(" \t");
  if (from == std::string::npos) return 0;
  const char* first = text.data() + from;
  const char* last = text.data() + to + 1;
  // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over.
  if (*first == '+') ++first;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && end == last ? value : 0;
}
}  // namespace

void ResourceTracker::AddResources(const WheelItem& item) {
  for (std::size_t i = 0; i < textMeshes.size(); ++i) {
    // Item types count from 1 here: type 2 goes to index 1.
    if (static_cast<int32_t>(i) + 1 != static_cast<int32_t>(item.itemType) || !textMeshes[i]) continue;
    textMeshes[i]->text = std::to_string(saturatingAdd(labelValue(textMeshes[i]->text), item.itemValue));
  }
}

void ResourceTracker::AddWinningItemOf(GameObject* wheelManager) {
  if (auto* wheel = wheelManager ? wheelManager->getComponent<WheelManager>() : nullptr) AddResources(wheel->winningItem);
}

}  // namespace hs
