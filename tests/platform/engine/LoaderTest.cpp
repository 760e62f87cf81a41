/*
 * Loads JSON scenes and templates from a temporary folder and checks what ends up in live
 * components. The describe functions tie JSON keys to members, the loader fills those members, and
 * the tests find objects by path and read them back. A component type has to be registered and a
 * scene added to the runtime's list before it can be loaded by name, which LoaderFixture does for
 * the shared scene. Faulty content is checked through the runtime's log, since loading goes on
 * past it.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "support/TempDir.h"

namespace hs::test {
namespace {

// Not a component: it has its own describe so that a JSON array of objects can fill a vector of it
// inside Holder.
struct Level {
  int32_t targetKills = 0;
  std::vector<int32_t> pathCounter;
  std::vector<Ref<GameObject>> routes;
  static void describe(Schema<Level>& s) {
    s.field("targetKills", &Level::targetKills);
    s.field("pathCounter", &Level::pathCounter);
    s.field("routes", &Level::routes);
  }
};

// Has one member for each kind of value the tests want converted. The strings in describe are the
// accepted JSON keys, so a key without an entry, such as "bogus" in kScene, ends up as a log
// error.
class Holder : public Component {
public:
  static constexpr std::string_view kTypeName = "Holder";
  // The defaults differ from the values in kScene (20 against 12.5, false against true), so a
  // field the loader skipped makes the test fail.
  float speed = 20.0f;
  bool flag = false;
  std::string text;
  Vec3 offset{0.0f};
  Quat turn{1, 0, 0, 0};
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  std::vector<Level> levels;
  TemplateRef civilian;
  std::vector<OpBinding> onClick;
  AnimationCurve curve;
  static void describe(Schema<Holder>& s) {
    s.field("speed", &Holder::speed);
    s.field("flag", &Holder::flag);
    s.field("text", &Holder::text);
    s.field("offset", &Holder::offset);
    s.field("turn", &Holder::turn);
    s.field("target", &Holder::target);
    s.field("recorder", &Holder::recorder);
    s.field("levels", &Holder::levels);
    s.field("civilian", &Holder::civilian);
    s.field("onClick", &Holder::onClick);
    s.field("curve", &Holder::curve);
  }
};

// H comes before World although it refers to it, so references can be filled only after later
// objects exist. The positions matter: the expected log lines name objects[0] and objects[2], and
// reordering the list breaks them.
constexpr const char* kScene = R"({"objects": [
  {"name": "H", "components": [{"type": "Holder", "speed": 12.5, "flag": true, "text": "Hi",
     "offset": [1, 2, 3], "turn": [0, 90, 0], "target": "World/Route", "recorder": "World",
     "levels": [{"targetKills": 2, "pathCounter": [2, 4], "routes": ["World/Route", "World"]}],
     "civilian": "Civ",
     "onClick": [{"target": "World", "op": "Add", "arg": 5}, {"target": "World", "component": "Recorder", "op": "Ping"}],
     "curve": [[0, 0, 0, 0], [1, 1, 0, 0]],
     "bogus": 1}]},
  {"name": "World", "position": [5, 0, 0], "components": [{"type": "Recorder", "label": "W"}],
   "children": [{"name": "Route", "tag": "FailPoint", "active": false}]},
  {"name": "Broken", "components": [{"type": "NoSuchThing"}]}
]})";

// The folder comes first: the fixture reads from it while it is made.
struct WithDir {
  TempDir dir;
};

// Bases are built left to right and destroyed in reverse, so WithDir must stay first: dir.path()
// is then valid here, and the runtime is gone before its folder.
struct LoaderFixture : WithDir, Fixture {
  LoaderFixture() : Fixture(dir.path()) {
    runtime.types.add<Holder>();
    dir.write("scenes/S.json", kScene);
    // "./Head" starts from the object that holds the component, whereas kScene's paths start at a
    // root object. The file name is what findTemplate("Civ") looks up.
    dir.write("templates/Civ.json", R"({"name": "Civ", "tag": "Human",
        "components": [{"type": "Holder", "target": "./Head"}], "children": [{"name": "Head"}]})");
    runtime.scenes.add({0, "S", dir.path() / "scenes/S.json"});
  }
};

TEST(SceneLoader, SetsFieldsResolvesReferencesAndBindsOperations) {
  LoaderFixture f;
  ASSERT_TRUE(f.engine().loadSceneNow("S"));
  auto* h = f.engine().findByPath("H")->getComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_FLOAT_EQ(h->speed, 12.5f);
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->text, "Hi");
  EXPECT_EQ(h->offset, Vec3(1, 2, 3));
  // The scene gives three Euler angles for a quaternion field, so the expected value goes through
  // the same conversion.
  EXPECT_TRUE(rotationsEqual(h->turn, eulerToQuat({0, 90, 0})));
  ASSERT_TRUE(h->target);
  EXPECT_EQ(h->target->tag(), "FailPoint");  // inactive objects are still reachable by reference
  // The JSON names just the object "World"; the member's type decides that its Recorder is taken.
  ASSERT_TRUE(h->recorder);
  EXPECT_EQ(h->recorder->label, "W");
  ASSERT_EQ(h->levels.size(), 1u);
  EXPECT_EQ(h->levels[0].pathCounter, (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(h->levels[0].routes[1]->name(), "World");
  // Two flat keys from (0, 0) to (1, 1) give 3 * 0.25 - 2 * 0.125 = 0.5 halfway.
  EXPECT_FLOAT_EQ(h->curve.evaluate(0.5f), 0.5f);
  ASSERT_TRUE(h->civilian);
  ASSERT_EQ(h->onClick.size(), 2u);
  // Drops the hooks recorded so far, leaving the list to the bindings alone.
  calls().clear();
  for (const auto& b : h->onClick) b.invoke();
  // The first binding names no component, yet Add is found on World's Recorder and receives the 5
  // from "arg".
  EXPECT_EQ(calls(), (std::vector<std::string>{"W:Add 5", "W:Ping"}));
}

TEST(SceneLoader, ContentErrorsAreLoggedAndSkipped) {
  LoaderFixture f;
  ASSERT_TRUE(f.engine().loadSceneNow("S"));
  const std::string file = "Scene file " + (f.dir.path() / "scenes/S.json").string();
  EXPECT_TRUE(f.runtime.log.contains(file + ", objects[0].components[0]: Component Holder on 'H' has no field 'bogus'"));
  EXPECT_TRUE(f.runtime.log.contains(file + ", objects[2].components[0]: Unknown component type 'NoSuchThing' on 'Broken'"));
  // An unknown component type costs the object that component, not its existence.
  EXPECT_NE(f.engine().findByPath("Broken"), nullptr);
}

TEST(SceneLoader, AComponentReferenceTakesTheComponentOfItsTypeOrStaysEmpty) {
  LoaderFixture f;
  f.dir.write("scenes/Refs.json", R"({"objects": [
    {"name": "Pair", "components": [{"type": "Holder"}, {"type": "Recorder", "label": "second"}],
     "children": [{"name": "Bare", "components": [{"type": "Holder"}]}]},
    {"name": "ToPair", "components": [{"type": "Holder", "recorder": "Pair"}]},
    {"name": "ToBare", "components": [{"type": "Holder", "recorder": "Pair/Bare"}]}
  ]})");
  f.runtime.scenes.add({1, "Refs", f.dir.path() / "scenes/Refs.json"});
  ASSERT_TRUE(f.engine().loadSceneNow("Refs"));
  Holder* toPair = f.engine().findByPath("ToPair")->getComponent<Holder>();
  ASSERT_TRUE(toPair->recorder);
  // The Recorder is Pair's second component, after a Holder, so taking the first one would not
  // pass.
  EXPECT_EQ(toPair->recorder->label, "second");
  // Bare's parent has a Recorder but Bare has none: the search does not climb to the parent.
  EXPECT_FALSE(f.engine().findByPath("ToBare")->getComponent<Holder>()->recorder);
  const std::string file = "Scene file " + (f.dir.path() / "scenes/Refs.json").string();
  EXPECT_TRUE(f.runtime.log.contains(file + ", objects[2].components[0].recorder: \"Pair/Bare\" has no Recorder"));
}

TEST(SceneLoader, TemplateReferencesStayInsideEachCopy) {
  LoaderFixture f;
  ASSERT_TRUE(f.engine().loadSceneNow("S"));
  TemplateRef civ = f.runtime.assets->findTemplate("Civ");
  GameObject* a = f.engine().instantiate(civ, Vec3(1, 0, 0), Quat(1, 0, 0, 0));
  GameObject* b = f.engine().instantiate(civ, Vec3(2, 0, 0), Quat(1, 0, 0, 0));
  // Comparing addresses proves that the reference leads to this copy's own Head, not to the
  // template's or the other copy's.
  EXPECT_EQ(a->getComponent<Holder>()->target.get(), a->find("Head"));
  EXPECT_EQ(b->getComponent<Holder>()->target.get(), b->find("Head"));
  EXPECT_EQ(a->tag(), "Human");
}

TEST(SceneLoader, TemplateNamesCannotLeaveTheContentFolder) {
  LoaderFixture f;
  EXPECT_EQ(f.runtime.assets->findTemplate("../../etc/passwd"), nullptr);
  EXPECT_EQ(f.runtime.log.lines().back().level, LogLevel::Error);
}

TEST(SceneLoader, DamagedSceneFileKeepsTheCurrentScene) {
  LoaderFixture f;
  ASSERT_TRUE(f.engine().loadSceneNow("S"));
  f.dir.write("scenes/Bad.json", "{ not json");
  f.runtime.scenes.add({1, "Bad", f.dir.path() / "scenes/Bad.json"});
  // loadScene takes effect at the end of a frame, so one frame must run before the active scene
  // says anything about the outcome.
  f.engine().loadScene("Bad");
  f.runtime.frames(1);
  EXPECT_EQ(f.engine().activeScene().name(), "S");
  EXPECT_EQ(f.runtime.log.lines().back().level, LogLevel::Error);
}

}  // namespace
}  // namespace hs::test
