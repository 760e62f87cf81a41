// Content that is wrong in every way a person or a tool can get it wrong: each bad value gives
// one line naming the file and the place, the rest of the file still loads, and what cannot be
// built sensibly (too deep, too many objects, a template placing itself) is refused — never a
// crash, an endless build or unbounded memory.

#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/engine/ContentJson.h"
#include "platform/engine/SceneLoader.h"
#include "support/TempDir.h"

namespace hs::test {
namespace {

// The record type for items of Sink's entries list, so that a path can reach inside a list item,
// as in entries[0].count.
struct Entry {
  int32_t count = 0;
  static void describe(Schema<Entry>& s) { s.field("count", &Entry::count); }
};

// Has fields of many kinds, each with its own expected form in the warnings. The starting values
// of number, speed, rate and levels are not zero or empty, so a refused value that still cleared
// its field would show.
class Sink : public Component {
public:
  static constexpr std::string_view kTypeName = "Sink";
  int32_t number = 7;
  float speed = 1.0f;
  std::string text;
  Vec3 offset{0.0f};
  std::vector<Entry> entries;
  std::vector<OpBinding> onClick;
  Ref<GameObject> target;
  AnimationCurve curve;
  float rate = 2.0f;
  std::vector<int32_t> levels{1, 2};
  std::vector<int32_t> counts;
  static void describe(Schema<Sink>& s) {
    s.field("rate", &Sink::rate).range(0.5, 10);
    // The range applies to each item and minItems to the list as a whole, so [] and [5, 101, 7]
    // fail for different reasons and with different paths: levels and levels[1].
    s.field("levels", &Sink::levels).range(0, 100).minItems(1);
    s.field("counts", &Sink::counts).range(0, 2147483647);
    s.field("number", &Sink::number);
    s.field("speed", &Sink::speed);
    s.field("text", &Sink::text);
    s.field("offset", &Sink::offset);
    s.field("entries", &Sink::entries);
    s.field("onClick", &Sink::onClick);
    s.field("target", &Sink::target);
    s.field("curve", &Sink::curve);
  }
};

// Brackets are balanced, so the text is valid JSON and depth is what gets it refused; the limit in
// the expected line is 128 levels.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The fields are pasted in after a comma, so they must be at least one complete JSON member. The
// component is the first on the first object, which is why the expected lines start at
// objects[0].components[0].
std::string sinkScene(const std::string& fields) {
  return R"({"objects": [{"name": "S", "components": [{"type": "Sink", )" + fields + "}]}]}";
}

// The folder comes first: the fixture reads from it while it is made.
struct WithDir {
  TempDir dir;
};

// Bases are made in the order listed and destroyed in reverse, so the folder also outlives the
// fixture. A plain member would be made too late, after both bases.
struct HostileFixture : WithDir, Fixture {
  HostileFixture() : Fixture(dir.path()) {
    runtime.types.add<Sink>();
    auto& assets = *runtime.assets;
    // Adding a template does not place it: A names B before B has been added, and the loops show
    // up when a scene places one of them.
    assets.addTemplate("Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    assets.addTemplate("A", R"({"name": "A", "children": [{"template": "B"}]})");
    assets.addTemplate("B", R"({"name": "B", "children": [{"template": "A"}]})");
    // Each level places the next twice: 2^20 objects if nothing stopped it.
    for (int i = 0; i < 20; ++i) {
      // Fan0 holds two Fan1, each of those two Fan2, and so on down to the single Leaf of Fan20.
      std::string next = R"({"template": "Fan)" + std::to_string(i + 1) + R"("})";
      assets.addTemplate("Fan" + std::to_string(i), R"({"children": [)" + next + ", " + next + "]}");
    }
    assets.addTemplate("Fan20", R"({"name": "Leaf"})");
  }
  // Builds into a local scene that is gone on return, so callers have the result and the log to
  // check, not the objects. Tests that look at a component's fields load through the engine
  // instead.
  bool load(const std::string& text) {
    Scene scene("T", 9);
    SceneLoader loader(engine());
    return loader.loadSceneText(text, "T.json", scene);
  }
};

TEST(HostileContent, EachBadValueGivesOneLineNamingFileAndPlace) {
  const std::string longText(5000, 'x');
  struct Case {
    const char* what;
    std::string scene;
    bool loads;
    std::string line;
  };
  // Where loads is false the whole file is refused; where it is true one value, entry or placement
  // is skipped. Byte 14 in the first case is one past the 13 characters of the text. 1e39 is
  // finite as a double but above float's largest value, about 3.4e38, and 4294967296 is 2^32.
  const Case cases[] = {
      {"not JSON", "{\"objects\": [", false, "T.json is not valid JSON (at byte 14)"},
      {"a number too large to parse", "{\"objects\": [1e400]}", false, "T.json is not valid JSON"},
      {"not a scene", "[1, 2]", false, "T.json is not a valid scene (JSON with an \"objects\" list)"},
      {"deep nesting", "{\"objects\": " + nested(5000) + "}", false, "T.json nests values deeper than 128 levels"},
      {"an object that is a number", R"({"objects": [3]})", true,
       "T.json, objects[0]: A scene object must be a JSON object, found 3"},
      {"a name that is a number", R"({"objects": [{"name": 5}]})", true,
       "T.json, objects[0].name: Expected a text, found 5"},
      {"a position of texts", R"({"objects": [{"position": ["a", 0, 0]}]})", true,
       R"(T.json, objects[0].position: Expected a list of 3 finite numbers, found ["a", 0, 0])"},
      {"components that are an object", R"({"objects": [{"components": {}}]})", true,
       "T.json, objects[0].components: Expected a list of components, found {}"},
      {"children that are a text", R"({"objects": [{"children": "x"}]})", true,
       R"(T.json, objects[0].children: Expected a list of objects, found "x")"},
      {"a component without a type", R"({"objects": [{"name": "S", "components": [{"type": 1}]}]})", true,
       "T.json, objects[0].components[0]: Component entry on 'S' has no \"type\""},
      {"override that is a text", sinkScene(R"("override": "yes")"), true,
       R"(T.json, objects[0].components[0].override: Expected true or false, found "yes")"},
      {"a float field given a text", sinkScene(R"("speed": "fast")"), true,
       R"(T.json, objects[0].components[0].speed: Expected a finite number, found "fast")"},
      {"a float beyond float's range", sinkScene(R"("speed": 1e39)"), true,
       "T.json, objects[0].components[0].speed: Expected a finite number, found 1e+39"},
      {"an int beyond 32 bits", sinkScene(R"("number": 4294967296)"), true,
       "T.json, objects[0].components[0].number: Expected a whole number within 32 bits, found 4294967296"},
      {"an int given a fraction", sinkScene(R"("number": 2.5)"), true,
       "T.json, objects[0].components[0].number: Expected a whole number within 32 bits, found 2.5"},
      {"a record field of the wrong type", sinkScene(R"("entries": [{"count": true}])"), true,
       "T.json, objects[0].components[0].entries[0].count: Expected a whole number within 32 bits, found true"},
      {"a curve key of three numbers", sinkScene(R"("curve": [[0, 1, 2]])"), true,
       "T.json, objects[0].components[0].curve: Expected a list of keys [time, value, inTangent, outTangent], "
       "found [[0, 1, 2]]"},
      {"a reference that is a number", sinkScene(R"("target": 12)"), true,
       "T.json, objects[0].components[0].target: Expected an object path, found 12"},
      {"a binding whose target is a number", sinkScene(R"("onClick": [{"target": 5, "op": "Ping"}])"), true,
       R"(T.json, objects[0].components[0].onClick[0]: Expected a binding {"target": path, "op": name}, found {"op": "Ping", "target": 5})"},
      {"a binding argument of the wrong type",
       R"({"objects": [{"name": "R", "components": [{"type": "Recorder"}, {"type": "Sink", "onClick": [{"target": "R",)"
       R"( "op": "Add", "arg": "two"}]}]}]})",
       true, R"(T.json, objects[0].components[1].onClick[0].arg: The argument of 'Add' is of the wrong kind: "two")"},
      {"a long text is quoted short", sinkScene(R"("speed": ")" + longText + "\""), true,
       "T.json, objects[0].components[0].speed: Expected a finite number, found \"" + std::string(60, 'x') + "\"…"},
      {"control characters are quoted escaped", sinkScene("\"speed\": \"a\\nb\\u001b\\u007f\\u009b\""), true,
       R"(T.json, objects[0].components[0].speed: Expected a finite number, found "a\nb\u001b\u007f\u009b")"},
      {"a name with a newline is escaped", R"({"objects": [{"name": "S\nforged", "components": [{"type": "Nope"}]}]})", true,
       R"(T.json, objects[0].components[0]: Unknown component type 'Nope' on 'S\nforged')"},
      {"a template placing itself", R"({"objects": [{"template": "Loop"}]})", true,
       "Template 'Loop', children[0].template: Template 'Loop' places itself ('Loop' → 'Loop'); skipped"},
      {"templates placing each other", R"({"objects": [{"template": "A"}]})", true,
       "Template 'B', children[0].template: Template 'A' places itself ('A' → 'B' → 'A'); skipped"},
      {"templates that fan out", R"({"objects": [{"template": "Fan0"}]})", false,
       "Template 'Fan19', children[1]: More than 100000 objects and components; the file is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture for each case, so lines logged by an earlier one cannot be counted here.
    HostileFixture f;
    EXPECT_EQ(f.load(c.scene), c.loads);
    // Exactly one: a missing warning and a repeated one both fail. The message is built when the
    // check fails, which can be with an empty log, so back() needs its guard.
    EXPECT_EQ(f.runtime.log.count(c.line), 1u) << (f.runtime.log.lines().empty() ? "" : f.runtime.log.lines().back().text);
  }
}

// A value of the right type outside the field's range is refused with one line and the field keeps
// what it had; a list with one bad item keeps its whole list.
TEST(HostileContent, ValuesOutsideTheirRangeKeepTheFieldsValue) {
  // rate and levels are what the component must hold after loading; an empty line means that no
  // warning is expected.
  struct Case {
    std::string fields, line;
    float rate;
    std::vector<int32_t> levels;
  };
  const std::string at = "objects[0].components[0].";
  // Refusing 101 does not leave {5, 7}: the list stays {1, 2}. The last case sits on the ends 10,
  // 0 and 100, which count as inside.
  const Case cases[] = {
      {R"("rate": 1e30)", at + "rate: Expected a number from 0.5 to 10, found 1e+30", 2.0f, {1, 2}},
      {R"("rate": -50)", at + "rate: Expected a number from 0.5 to 10, found -50", 2.0f, {1, 2}},
      {R"("rate": 0)", at + "rate: Expected a number from 0.5 to 10, found 0", 2.0f, {1, 2}},
      {R"("levels": [])", at + "levels: Expected a list of at least 1 item, found 0 items", 2.0f, {1, 2}},
      {R"("levels": [5, 101, 7])", at + "levels[1]: Expected a number from 0 to 100, found 101", 2.0f, {1, 2}},
      {R"("levels": [5, "x", 7])", at + "levels[1]: Expected a whole number within 32 bits, found \"x\"", 2.0f, {1, 2}},
      {R"("rate": 10, "levels": [0, 100])", "", 10.0f, {0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    HostileFixture f;
    // Written to disk and loaded by name, so the component stays reachable through the engine
    // afterwards.
    const auto file = f.dir.write("scenes/T.json", sinkScene(c.fields));
    f.runtime.scenes.add({0, "T", file});
    // Stops the test on failure, because the next line uses the found object without a null check.
    ASSERT_TRUE(f.engine().loadSceneNow("T"));
    const Sink* sink = f.engine().findByPath("S")->getComponent<Sink>();
    EXPECT_EQ(sink->rate, c.rate);
    EXPECT_EQ(sink->levels, c.levels);
    // Counts warnings of whatever text, so a second complaint about the same value fails even if
    // it is worded differently.
    std::size_t warnings = 0;
    for (const auto& l : f.runtime.log.lines()) warnings += l.level == LogLevel::Warning;
    EXPECT_EQ(warnings, c.line.empty() ? 0u : 1u);
    if (!c.line.empty()) {
      EXPECT_EQ(f.runtime.log.count("Scene file " + file.string() + ", " + c.line), 1u);
    }
  }  // The ends are in range, the largest whole number included.
  HostileFixture f;
  f.runtime.scenes.add({0, "T", f.dir.write("scenes/T.json", sinkScene(R"("rate": 0.5, "counts": [0, 2147483647])"))});
  ASSERT_TRUE(f.engine().loadSceneNow("T"));
  const Sink* sink = f.engine().findByPath("S")->getComponent<Sink>();
  EXPECT_EQ(sink->rate, 0.5f);
  // A float cannot hold 2147483647 exactly and would round it to 2147483648, so this also shows
  // that the value and its limit keep full precision.
  EXPECT_EQ(sink->counts, (std::vector<int32_t>{0, 2147483647}));
  // front() is evaluated just when the check fails, and then the log has at least one line.
  EXPECT_TRUE(f.runtime.log.lines().empty()) << f.runtime.log.lines().front().text;
}

TEST(HostileContent, ListsBeyondTheirLimitAreSkipped) {
  HostileFixture f;
  std::string items;
  // The loop runs to the limit inclusive, giving 10001 items, one too many. Empty objects are
  // valid entries, so length is the sole complaint.
  for (std::size_t i = 0; i <= SceneLoader::kMaxListItems; ++i) items += i ? ", {}" : "{}";
  // The result is still true: a list that is too long costs its own field, not the file.
  EXPECT_TRUE(f.load(sinkScene(R"("entries": [)" + items + "]")));
  EXPECT_TRUE(f.runtime.log.contains(
      "T.json, objects[0].components[0].entries: Expected a list of at most 10000 items, found 10001 items"));
}

TEST(HostileContent, GoodValuesBesideBadOnesStillLoad) {
  HostileFixture f;
  f.runtime.scenes.add({0, "T", f.dir.write("scenes/T.json", sinkScene(R"("speed": "fast", "number": 3, "text": "ok")"))});
  ASSERT_TRUE(f.engine().loadSceneNow("T"));
  const Sink* sink = f.engine().findByPath("S")->getComponent<Sink>();
  // speed keeps its starting 1.0 although it comes first in the text; the two fields after it are
  // still read.
  EXPECT_EQ(sink->speed, 1.0f);
  EXPECT_EQ(sink->number, 3);
  EXPECT_EQ(sink->text, "ok");
}

TEST(HostileContent, BuildListSettingsAndSpritesCheckEveryValue) {
  HostileFixture f;
  // Entry 0 has a text for its index and entry 1 a number for its name, so C alone is kept. The
  // second warning prints its keys as file, index, name because nlohmann::json sorts object keys
  // by default.
  f.runtime.readBuildList(nlohmann::json::parse(R"([{"index": "one", "name": "A", "file": "A.json"},
      {"index": 1, "name": 2, "file": "B.json"}, {"index": 2, "name": "C", "file": "C.json"}])"),
                          "build.json");
  EXPECT_TRUE(f.runtime.log.contains("build.json, [0].index: Expected a whole number within 32 bits, found \"one\""));
  EXPECT_TRUE(f.runtime.log.contains(
      R"(build.json, [1]: Expected {"index": N, "name": text, "file": text}, found {"file": "B.json", "index": 1, "name": 2})"));
  // Must hold before the entry at [0] is read.
  ASSERT_EQ(f.runtime.scenes.entries().size(), 1u);
  EXPECT_EQ(f.runtime.scenes.entries()[0].name, "C");

  f.runtime.assets->readSettings(
      nlohmann::json::parse(R"({"appId": 5, "storeDetailsUrl": "https://s", "ads": {"sdkKey": "secret"}})"),
      "settings.json");
  EXPECT_TRUE(f.runtime.log.contains("settings.json, appId: Expected a text, found 5"));
  // A section is its own module's to read: no line here, and never its values.
  for (const auto& line : f.runtime.log.lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
  // The refused appId before it does not stop the later setting from being read.
  EXPECT_EQ(f.runtime.assets->setting("storeDetailsUrl"), "https://s");

  // A bad colour is reported at a.colour, while an entry that is not an object is reported at its
  // own key, b.
  f.runtime.assets->readSpriteList(nlohmann::json::parse(R"({"a": {"colour": [1, 0, 0]}, "b": 3})"), "sprites.json");
  EXPECT_TRUE(f.runtime.log.contains("sprites.json, a.colour: Expected a list of 4 finite numbers, found [1, 0, 0]"));
  EXPECT_TRUE(f.runtime.log.contains(R"(sprites.json, b: Expected {"colour": [r, g, b, a]}, found 3)"));
}

}  // namespace
}  // namespace hs::test
