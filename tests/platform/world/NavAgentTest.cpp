#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WorldFixture.h"
#include "platform/world/NavMeshAgent.h"
#include "support/TempDir.h"

namespace hs::test {
namespace {

// A walkable ground with a wall across the way from the walker to its goal. The walker is a
// civilian as the game makes them: a capsule body standing on its origin, carried by its agent.
std::string yard(const std::string& body) {
  return R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [40, 1, 40], "walkable": true}]},
  {"name": "Wall", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider", "size": [12, 3, 1]}]},
  {"name": "Walker", "tag": "Human", "position": [0, 0, -8], "components": [
    {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}, )" +
         body + R"(,
    {"type": "NavMeshAgent", "speed": 4, "angularSpeed": 720}]}
]})";
}
constexpr const char* kKinematic = R"({"type": "Rigidbody", "isKinematic": true})";
constexpr const char* kDynamic = R"({"type": "Rigidbody", "mass": 6, "constraints": 112})";

const Vec3 kGoal{0, 0, 8};

struct Yard {
  explicit Yard(const std::string& body = kKinematic) : f(dir.path()) {
    dir.write("scenes/Yard.json", yard(body));
    f.runtime.scenes.add({0, "Yard", dir.path() / "scenes/Yard.json"});
    f.engine().loadSceneNow("Yard");
    walker = f.engine().findByPath("Walker");
    agent = walker->getComponent<NavMeshAgent>();
  }
  TempDir dir;
  WorldFixture f;
  GameObject* walker = nullptr;
  NavMeshAgent* agent = nullptr;
};

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct BodyCase {
  const char* name;
  const char* body;
};

// Walks to the goal without entering the wall, facing the way it goes, and never plans again
// on the way (a body settling on the ground is no reason to).
void walkToGoal(Yard& y) {
  ASSERT_TRUE(y.agent->setDestination(kGoal));
  float widest = 0.0f;
  for (int frame = 0; frame < 600; ++frame) {
    y.f.runtime.frames(1);
    const Vec3 p = y.walker->transform().position();
    ASSERT_FALSE(std::abs(p.x) < 6.0f && std::abs(p.z) < 0.5f) << "inside the wall at frame " << frame;
    ASSERT_FALSE(y.agent->pathPending()) << "planning again at frame " << frame;
    widest = std::max(widest, std::abs(p.x));
    if (frame == 60) {
      const Vec3 v = y.agent->velocity();
      ASSERT_GT(glm::length(v), 3.0f);
      EXPECT_GT(glm::dot(y.walker->transform().forward(), glm::normalize(Vec3(v.x, 0, v.z))), 0.95f);
    }
  }
  EXPECT_GT(widest, 6.0f);
  const Vec3 end = y.walker->transform().position();
  EXPECT_LT(flatDistance(end, kGoal), 0.3f);
  EXPECT_NEAR(end.y, 0.0f, 0.15f);
  EXPECT_LT(y.agent->remainingDistance(), 0.3f);
}

TEST(WorldNavigation, AgentWalksAroundTheWallToItsDestination) {
  const BodyCase cases[] = {{"kinematic body", kKinematic}, {"dynamic body, as the civilians have", kDynamic}};
  for (const BodyCase& bc : cases) {
    SCOPED_TRACE(bc.name);
    Yard y(bc.body);
    ASSERT_NE(y.agent, nullptr);
    walkToGoal(y);
    if (HasFatalFailure()) return;

    // The capsule came along: a ray along the goal line meets it there.
    RaycastHitInfo hit;
    ASSERT_TRUE(y.f.world->raycast({0, 1, 20}, {0, 0, -1}, 30, hit));
    EXPECT_EQ(hit.gameObject, y.walker);

    // Put elsewhere by hand, the agent goes along and sets off again from there.
    y.walker->transform().setPosition({10, 0, -8});
    y.f.runtime.frames(1);
    EXPECT_LT(flatDistance(y.walker->transform().position(), {10, 0, -8}), 0.2f);
    y.f.runtime.frames(600);
    EXPECT_LT(flatDistance(y.walker->transform().position(), kGoal), 0.3f);
  }
}

TEST(WorldNavigation, PathStatesThroughTheComponent) {
  Yard y;
  EXPECT_EQ(y.agent->remainingDistance(), 0.0f);
  EXPECT_FALSE(y.agent->pathPending());
  EXPECT_FALSE(y.agent->hasPath());

  ASSERT_TRUE(y.agent->setDestination(kGoal));
  EXPECT_TRUE(y.agent->pathPending());
  EXPECT_EQ(y.agent->remainingDistance(), 0.0f);  // the old value while pending
  y.f.runtime.frames(1);
  EXPECT_FALSE(y.agent->pathPending());
  EXPECT_TRUE(y.agent->hasPath());
  const float planned = y.agent->remainingDistance();
  EXPECT_GT(planned, 18.0f);  // round the wall, longer than the straight 16
  EXPECT_LT(planned, 24.0f);

  y.f.runtime.frames(30);
  const float walked = y.agent->remainingDistance();
  EXPECT_LT(walked, planned - 1.0f);
  ASSERT_TRUE(y.agent->setDestination({10, 0, 8}));
  EXPECT_TRUE(y.agent->pathPending());
  EXPECT_EQ(y.agent->remainingDistance(), walked);
  EXPECT_FALSE(y.agent->setDestination({500, 0, 500}));  // off the surface: keeps its errand
  EXPECT_EQ(y.agent->destination(), Vec3(10, 0, 8));

  y.agent->setStopped(true);
  y.f.runtime.frames(120);
  const Vec3 held = y.walker->transform().position();
  y.f.runtime.frames(30);
  EXPECT_LT(glm::distance(y.walker->transform().position(), held), 1e-3f);
  y.agent->setStopped(false);
  y.f.runtime.frames(30);
  EXPECT_GT(glm::distance(y.walker->transform().position(), held), 1.0f);
}

}  // namespace
}  // namespace hs::test
