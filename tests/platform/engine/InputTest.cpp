#include <gtest/gtest.h>

#include <cmath>
#include <string>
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

// The stick axis: the keys' diagonal is cut to length 1; with the autopilot as its source the keys
// no longer count, and switching the source back lets go of what it drove.
TEST(Input, TheStickAxisComesFromTheKeysOrTheSourceThatDrivesIt) {
  Fixture f;
  Input& in = f.engine().input();
  EXPECT_EQ(in.stickAxis(), Vec2(0.0f));
  in.setKey("w", true);
  in.setKey("left", true);
  const float d = std::sqrt(0.5f);
  EXPECT_NEAR(in.stickAxis().x, -d, 1e-6f);
  EXPECT_NEAR(in.stickAxis().y, d, 1e-6f);
  in.setStickSource(StickSource::Autopilot);
  EXPECT_EQ(in.stickAxis(), Vec2(0.0f));
  in.driveStick({0.6f, 0.8f});
  EXPECT_EQ(in.stickAxis(), Vec2(0.6f, 0.8f));  // exactly what the source computed
  in.driveStick({3.0f, 4.0f});
  EXPECT_NEAR(glm::length(in.stickAxis()), 1.0f, 1e-6f);
  in.setStickSource(StickSource::Keys);
  in.setKey("w", false);
  in.setKey("left", false);
  EXPECT_EQ(in.stickAxis(), Vec2(0.0f));
  in.setStickSource(StickSource::Autopilot);
  EXPECT_EQ(in.stickAxis(), Vec2(0.0f));  // nothing left over from the last time it drove
}

// Pointers fed in between frames reach the sink at the next frame's platform events, in the order
// they came, each with its own id; the held ones are listed from then on.
TEST(Input, PointersReachTheSinkAtTheNextFrameEachWithItsOwnId) {
  struct Sink : PointerSink {
    std::vector<std::string> seen;
    void down(int id, int button, Vec2 p) override { note("down", id, p, button); }
    void move(int id, Vec2 p) override { note("move", id, p, 0); }
    void up(int id, int button, Vec2 p) override { note("up", id, p, button); }
    void note(const char* what, int id, Vec2 p, int button) {
      seen.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(int(p.x)) + "," +
                     std::to_string(int(p.y)) + " b" + std::to_string(button));
    }
  } sink;
  Fixture f;
  Input& in = f.engine().input();
  in.setPointerSink(&sink);
  in.pointerDown(0, 0, {100, 100});
  in.pointerDown(Input::kMousePointer, 1, {5, 6});
  in.pointerMove(0, {120, 140});
  in.pointerDown(1, 0, {900, 200});
  EXPECT_TRUE(sink.seen.empty());
  EXPECT_TRUE(in.pointers().empty());
  f.runtime.frames(1);
  EXPECT_EQ(sink.seen, (std::vector<std::string>{"down 0 100,100 b0", "down -1 5,6 b1", "move 0 120,140 b0",
                                                  "down 1 900,200 b0"}));
  ASSERT_EQ(in.pointers().size(), 3u);
  EXPECT_EQ(in.pointers().at(0).position, Vec2(120, 140));
  EXPECT_EQ(in.pointers().at(0).pressPosition, Vec2(100, 100));
  EXPECT_EQ(in.pointers().at(Input::kMousePointer).button, 1);
  in.pointerUp(0, 0, {130, 150});
  in.pointerMove(7, {1, 1});  // never went down: the sink hears it, nothing is held
  f.runtime.frames(1);
  EXPECT_EQ(sink.seen.back(), "move 7 1,1 b0");
  EXPECT_FALSE(in.pointerHeld(0));
  EXPECT_TRUE(in.pointerHeld(1));
  EXPECT_FALSE(in.pointerHeld(7));
  in.setPointerSink(nullptr);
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
