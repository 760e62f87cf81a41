#include <gtest/gtest.h>

#include "Recorder.h"
#include "support/TempDir.h"

namespace hs::test {
namespace {

// Marks its object to survive scene changes and keeps a routine running.
class Keeper : public Component {
public:
  static constexpr std::string_view kTypeName = "Keeper";
  int ticks = 0;
  void awake() override { engine().keepAcrossScenes(gameObject()); }
  void start() override { startRoutine(tick()); }
  Routine<> tick() {
    for (;;) {
      co_await nextFrame();
      ++ticks;
    }
  }
};

class Ticking : public Component {
public:
  static constexpr std::string_view kTypeName = "Ticking";
  static int ticks;
  void start() override { startRoutine(tick()); }
  Routine<> tick() {
    for (;;) {
      co_await nextFrame();
      ++ticks;
    }
  }
};
int Ticking::ticks = 0;

// The folder comes first: the fixture reads from it while it is made.
struct WithDir {
  TempDir dir;
};

struct Scenes : WithDir, Fixture {
  Scenes() : Fixture(dir.path()) {
    runtime.types.add<Keeper>();
    runtime.types.add<Ticking>();
    dir.write("scenes/Splash.json", R"({"objects": [{"name": "Keep", "components": [{"type": "Keeper"}]},
                                                     {"name": "Local", "components": [{"type": "Ticking"}]}]})");
    dir.write("scenes/Home.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Recorder", "label": "menu"}]}]})");
    dir.write("scenes/GamePlay.json", R"({"objects": [{"name": "Game"}]})");
    dir.write("scenes/build.json", R"([{"index": 0, "name": "Splash", "file": "Splash.json"},
                                       {"index": 1, "name": "Home", "file": "Home.json"},
                                       {"index": 2, "name": "GamePlay", "file": "GamePlay.json"}])");
    runtime.loadBuildList();
    Ticking::ticks = 0;
  }
};

TEST(SceneChange, KeepsPersistentObjectsAndDropsTheRestWithTheirRoutines) {
  Scenes f;
  ASSERT_TRUE(f.engine().loadSceneNow(0));
  f.runtime.frames(3);
  Ref<GameObject> local(f.engine().findByPath("Local"));
  Ref<GameObject> keep(f.engine().findByPath("Keep"));
  int keptTicks = keep->getComponent<Keeper>()->ticks;
  ASSERT_TRUE(f.engine().loadScene(1));
  EXPECT_EQ(f.engine().activeScene().name(), "Splash");  // takes effect at the end of the frame
  f.runtime.frames(1);
  EXPECT_EQ(f.engine().activeScene().name(), "Home");
  EXPECT_FALSE(local);
  ASSERT_TRUE(keep);
  int ticksAtSwitch = Ticking::ticks;
  f.runtime.frames(5);
  EXPECT_EQ(Ticking::ticks, ticksAtSwitch);
  EXPECT_GT(keep->getComponent<Keeper>()->ticks, keptTicks + 4);
  EXPECT_NE(f.engine().find("Menu"), nullptr);
}

TEST(SceneChange, NamesAreCaseInsensitiveAndUnknownOnesLogAnError) {
  Scenes f;
  ASSERT_TRUE(f.engine().loadSceneNow("home"));
  EXPECT_EQ(f.engine().activeScene().name(), "Home");
  EXPECT_EQ(f.engine().activeScene().buildIndex(), 1);
  EXPECT_FALSE(f.engine().loadScene("Nowhere"));
  EXPECT_EQ(f.runtime.log.lines().back().level, LogLevel::Error);
}

TEST(SceneChange, AsynchronousLoadLetsTheCurrentSceneRunUntilReady) {
  Scenes f;
  ASSERT_TRUE(f.engine().loadSceneNow("Home"));
  f.runtime.frames(1);
  calls().clear();
  auto op = f.engine().loadSceneAsync("GamePlay");
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(f.engine().activeScene().name(), "Home");
  f.runtime.frames(1);
  EXPECT_FALSE(calls().empty());  // the menu ran the whole frame before the switch at its end
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(f.engine().activeScene().name(), "GamePlay");
}

TEST(SceneChange, ReloadingASceneWithAPersistentObjectKeepsTheFirst) {
  Scenes f;
  ASSERT_TRUE(f.engine().loadSceneNow("Splash"));
  ASSERT_TRUE(f.engine().loadSceneNow("Splash"));
  // The copy from the second load survives too unless it removes itself: Keeper does not, so
  // two exist; the sound manager's own rule (one instance) is tested where it lives.
  std::size_t keepers = f.engine().findObjectsOfType<Keeper>().size();
  EXPECT_EQ(keepers, 2u);
  EXPECT_EQ(f.engine().findObjectsOfType<Ticking>().size(), 1u);
}

}  // namespace
}  // namespace hs::test
