#include <gtest/gtest.h>

#include <vector>

#include "Recorder.h"

namespace hs::test {
namespace {

// Reads the keyboard the way the mission's debug keys do: once per frame step.
class KeyWatcher : public Component {
public:
  static constexpr std::string_view kTypeName = "KeyWatcher";
  int downs = 0;
  void update() override {
    if (engine().input().keyDown("p")) ++downs;
  }
};

TEST(Input, WentDownHoldsForTheFrameOfThePressOnly) {
  Fixture f;
  auto* w = f.engine().createObject("W")->addComponent<KeyWatcher>();
  f.runtime.frames(1);
  f.engine().input().setKey("p", true);
  f.runtime.frames(3);
  EXPECT_EQ(w->downs, 1);
  EXPECT_TRUE(f.engine().input().key("p"));
  f.engine().input().setKey("p", true);  // still held: no new press
  f.runtime.frames(1);
  EXPECT_EQ(w->downs, 1);
  f.engine().input().setKey("p", false);
  f.engine().input().setKey("p", true);
  f.runtime.frames(1);
  EXPECT_EQ(w->downs, 2);
}

TEST(Input, NamedAxesComeFromTheArrowKeysUnlessSet) {
  Fixture f;
  Input& in = f.engine().input();
  EXPECT_EQ(in.axis("Vertical"), 0.0f);
  in.setKey("up", true);
  in.setKey("a", true);
  EXPECT_EQ(in.axis("Vertical"), 1.0f);
  EXPECT_EQ(in.axis("Horizontal"), -1.0f);
  in.setKey("d", true);
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
  in.setAxis("Horizontal", 0.25f);
  EXPECT_EQ(in.axis("Horizontal"), 0.25f);
}

TEST(Random, OneSeedReproducesARun) {
  Fixture a;
  Fixture b;
  a.engine().random().seed(99);
  b.engine().random().seed(99);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.engine().random().range(0, 1000), b.engine().random().range(0, 1000));
}

// A feature's own stream: the same for the same seed and name, apart from other names, and
// untouched by how much the game's shared stream has drawn.
TEST(Random, NamedStreamsDoNotShiftOneAnother) {
  Fixture a;
  Fixture b;
  for (int i = 0; i < 37; ++i) (void)b.engine().random().nextU32();
  (void)b.engine().random("other").nextU32();
  std::vector<uint32_t> first, second, other;
  for (int i = 0; i < 8; ++i) {
    first.push_back(a.engine().random("wheel").nextU32());
    second.push_back(b.engine().random("wheel").nextU32());
    other.push_back(a.engine().random("gift").nextU32());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace hs::test
