#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneList.h"
#include "platform/log/Log.h"

namespace hs::test {
namespace {

// A content path that points nowhere only shows as a log line: whatever the game ships must load
// without one, or a broken reference would go unnoticed until someone saw its effect in play.
std::vector<std::string> complaints(const Log& log) {
  std::vector<std::string> found;
  for (const LogLine& l : log.lines())
    if (l.level != LogLevel::Info) found.push_back(l.text);
  return found;
}

TEST(ShippedContent, EverySceneOfTheBuildListLoadsAndStartsWithoutAWarning) {
  GameFixture f;
  ASSERT_FALSE(f.rt().scenes.entries().empty());
  for (const SceneEntry& scene : f.rt().scenes.entries()) {
    f.rt().log.clear();
    ASSERT_TRUE(f.engine().loadSceneNow(scene.name)) << scene.name;
    EXPECT_EQ(complaints(f.rt().log), std::vector<std::string>{}) << scene.name << " while loading";
    // The first frames run every component's wake and first run; the menu's promotions report
    // the missing network as errors by design, so only warnings count here.
    f.rt().frames(3);
    std::vector<std::string> warnings;
    for (const LogLine& l : f.rt().log.lines())
      if (l.level == LogLevel::Warning) warnings.push_back(l.text);
    EXPECT_EQ(warnings, std::vector<std::string>{}) << scene.name << " in its first frames";
  }
}

TEST(ShippedContent, EveryTemplateBuildsWithoutAWarning) {
  GameFixture f;
  ASSERT_TRUE(f.engine().loadSceneNow("GamePlay"));
  f.rt().log.clear();
  int templates = 0;
  for (const auto& entry : std::filesystem::directory_iterator(contentDir() / "templates")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    TemplateRef t = f.engine().assets().findTemplate(name);
    ASSERT_TRUE(t) << name;
    EXPECT_NE(f.engine().instantiate(t, Vec3(0.0f, -50.0f, 0.0f), Quat(1, 0, 0, 0)), nullptr) << name;
    EXPECT_EQ(complaints(f.rt().log), std::vector<std::string>{}) << name;
    f.rt().log.clear();
    ++templates;
  }
  EXPECT_GT(templates, 0);
}

}  // namespace
}  // namespace hs::test
