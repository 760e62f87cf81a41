#pragma once
// One challenge level as the scene fills it in. The lists run in parallel: entry i of each
// describes civilian i of the level.

#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Schema.h"

namespace hs {

class GameObject;

struct LevelInfo {
  // Overwritten with the number of persons when the scene wakes and again at start, so the scene
  // value never matters.
  int32_t targetKills = 0;
  // Route point each civilian starts from; its first target is the point after it.
  std::vector<int32_t> pathCounter;
  std::vector<TemplateRef> persons;
  // A parent whose children are the route points in order.
  std::vector<Ref<GameObject>> targetPaths;
  std::vector<Ref<GameObject>> humanStartPositions;

  static void describe(Schema<LevelInfo>& s) {
    s.field("targetKills", &LevelInfo::targetKills);
    s.field("pathCounter", &LevelInfo::pathCounter);
    s.field("persons", &LevelInfo::persons);
    s.field("targetPaths", &LevelInfo::targetPaths);
    s.field("humanStartPositions", &LevelInfo::humanStartPositions);
  }
};

}  // namespace hs
