/*
 * Checks how model files become meshes, first by parsing text directly and then by looking names
 * up in a temporary folder. The parse tests compare the mesh or the refusal text left in the
 * caller's string. The lookup test puts files on disk, asks one library object for good and bad
 * names, and reads the outcome from the log, so its echo is off and its lines are kept.
 */
#include <gtest/gtest.h>

#include "ModelLibrary.h"
#include "platform/log/Log.h"
#include "support/TempDir.h"

namespace hs::test {
namespace {

// The vertices are (0, 0, 0), (1, 0, 0) and (0, 2, 0), with unequal sides so that a swapped axis
// would show in the bounds.
constexpr const char* kTriangle =
    R"({"positions": [0, 0, 0, 1, 0, 0, 0, 2, 0], "normals": [0, 0, 1, 0, 0, 1, 0, 0, 1], "indices": [0, 1, 2]})";

TEST(ModelLibrary, ReadsATriangleWithItsBoundsAndRadius) {
  std::string why;
  auto mesh = ModelLibrary::parse(kTriangle, why);
  ASSERT_TRUE(mesh) << why;
  EXPECT_EQ(mesh->indices.size(), 3u);
  EXPECT_EQ(mesh->boundsMax, Vec3(1, 2, 0));
  // The radius is measured from the model's origin: the farthest vertex, (0, 2, 0), is 2 away.
  // From the middle of the bounds it would be about 1.12.
  EXPECT_FLOAT_EQ(mesh->radius, 2.0f);
}

TEST(ModelLibrary, RefusesMalformedFilesWithTheirReason) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"positions": [0, 0], "normals": [], "indices": []})", "\"positions\" is not a list of x, y, z"},
      {R"({"positions": [0, 0, 0], "normals": [], "indices": [0, 0, 0]})", "positions and normals differ in number"},
      {R"({"positions": [0, 0, "a"], "normals": [0, 0, 1], "indices": [0, 0, 0]})",
       "\"positions\" holds something that is not a number"},
      {R"({"positions": [0, 0, 0], "normals": [0, 0, 1], "indices": [0, 0]})", "\"indices\" is not a list of triangles"},
      {R"({"positions": [0, 0, 0], "normals": [0, 0, 1], "indices": [0, 0, 1]})",
       "\"indices\" names a vertex that is not there"},
      {R"({"positions": [0, 0, 0], "normals": [0, 0, 1], "indices": [0, 0, -1]})",
       "\"indices\" names a vertex that is not there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_FALSE(ModelLibrary::parse(c.text, why));
    EXPECT_EQ(why, c.why);
  }
}

// A model that is missing, broken or badly named is reported once and then drawn as its
// primitive; a name never reaches outside the models folder.
TEST(ModelLibrary, FindsModelsByNameAndReportsEachUnusableNameOnce) {
  TempDir dir;
  dir.write("models/tri.json", kTriangle);
  dir.write("models/broken.json", "{");
  // This file holds a good mesh, so "../secret" can only be refused for its name.
  dir.write("secret.json", kTriangle);
  Log log;
  log.setEcho(false);
  ModelLibrary models(dir.path() / "models", log);
  const ModelMesh* tri = models.find("tri");
  ASSERT_TRUE(tri);
  // The same address shows that the second lookup returns the mesh already held.
  EXPECT_EQ(models.find("tri"), tri);
  for (const char* name : {"missing", "broken", "../secret", ""}) {
    SCOPED_TRACE(name);
    // Asking twice for four names makes eight failed lookups, yet the log must end with four
    // lines.
    EXPECT_FALSE(models.find(name));
    EXPECT_FALSE(models.find(name));
  }
  std::vector<std::string> why;
  // The marker ".json: " is seven characters long, so this keeps just the reason and drops the
  // path, which differs from run to run.
  for (const LogLine& line : log.lines()) why.push_back(line.text.substr(line.text.rfind(".json: ") + 7));
  EXPECT_EQ(why, (std::vector<std::string>{"no such file; drawn as its primitive",
                                           "not a JSON object; drawn as its primitive",
                                           "not a model name; drawn as its primitive",
                                           "not a model name; drawn as its primitive"}));
}

}  // namespace
}  // namespace hs::test
