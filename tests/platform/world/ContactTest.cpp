#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace hs::test {
namespace {

// The bull: a trunk box with its head box on a child tagged "Head", running without gravity
// so that only the civilian can touch it. The civilian: a kinematic capsule tagged "Human".
struct Town {
  explicit Town(WorldFixture& f, Vec3 civilianAt) {
    bull = f.object("Bull", {0, 0.61f, -5});
    trunk = f.box(bull, {1.2f, 1.2f, 2.4f});
    bullBody = f.body(bull, false, false);
    bullBody->mass = 500.0f;
    bullBody->constraints = Rigidbody::kFreezeRotation;
    GameObject* head = f.object("Head", {0, 0.3f, 1.5f}, bull, "Head");
    horns = f.box(head, {0.7f, 0.7f, 0.7f});
    bullEars = bull->addComponent<Listener>();

    civilian = f.object("Civilian", civilianAt, nullptr, "Human");
    capsule = f.capsule(civilian, 0.3f, 1.8f);
    civilianBody = f.body(civilian, true);
    civilianEars = civilian->addComponent<Listener>();
  }
  void charge() { bull->addComponent<Pusher>()->velocity = {0, 0, 12}; }

  GameObject* bull;
  BoxCollider* trunk;
  BoxCollider* horns;
  Rigidbody* bullBody;
  Listener* bullEars;
  GameObject* civilian;
  CapsuleCollider* capsule;
  Rigidbody* civilianBody;
  Listener* civilianEars;
};

struct HitCase {
  const char* name;
  bool bullCharges;
  Vec3 civilianAt;
  Vec3 civilianWalk;  // units per second, moved by hand
  bool headFirst;     // which of the bull's colliders meets the civilian
  Vec3 bullNormal;    // from the civilian towards the bull
  Vec3 bullRelative;  // the civilian's velocity less the bull's
};

TEST(WorldContacts, BothSidesHearTheHitOnceFromTheirOwnSide) {
  const HitCase cases[] = {
      {"head on", true, {0, 0.9f, 0}, {0, 0, 0}, true, {0, 0, -1}, {0, 0, -12}},
      {"from the side", false, {3, 0.9f, -5.2f}, {-3, 0, 0}, false, {-1, 0, 0}, {-3, 0, 0}},
  };
  for (const HitCase& hc : cases) {
    SCOPED_TRACE(hc.name);
    WorldFixture f;
    Town t(f, hc.civilianAt);
    if (hc.bullCharges) t.charge();
    for (int i = 0; i < 60; ++i) {
      t.civilian->transform().translate(hc.civilianWalk * 0.02f);
      f.runtime.frames(1, 0.02f);
    }
    BoxCollider* bullPart = hc.headFirst ? t.horns : t.trunk;

    ASSERT_EQ(t.bullEars->collisions.size(), 1u);
    const Collision& b = t.bullEars->collisions[0];
    ASSERT_FALSE(b.contacts.empty());
    EXPECT_EQ(b.contacts[0].thisCollider, bullPart);
    EXPECT_EQ(b.contacts[0].otherCollider, t.capsule);
    EXPECT_EQ(b.collider, t.capsule);
    EXPECT_EQ(b.gameObject, t.civilian);
    EXPECT_EQ(b.rigidbody, t.civilianBody);
    EXPECT_GT(glm::dot(b.contacts[0].normal, hc.bullNormal), 0.9f);
    EXPECT_LT(glm::distance(b.relativeVelocity, hc.bullRelative), 0.5f);

    ASSERT_EQ(t.civilianEars->collisions.size(), 1u);
    const Collision& c = t.civilianEars->collisions[0];
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_EQ(c.contacts[0].thisCollider, t.capsule);
    EXPECT_EQ(c.collider, bullPart);
    EXPECT_EQ(c.gameObject, &bullPart->gameObject());
    EXPECT_EQ(c.rigidbody, t.bullBody);
    EXPECT_GT(glm::dot(c.contacts[0].normal, -hc.bullNormal), 0.9f);
    EXPECT_LT(glm::distance(c.relativeVelocity, -hc.bullRelative), 0.5f);
  }
}

struct SwitchCase {
  const char* name;
  bool byTheHit;  // switched off in the civilian's own callback, else before the bull arrives
  bool wholeObject;
  std::size_t hitsHeard;
};

TEST(WorldContacts, SwitchedOffColliderStopsCollidingAtOnce) {
  const SwitchCase cases[] = {
      {"collider disabled", false, false, 0},
      {"object deactivated", false, true, 0},
      {"collider disabled by the hit", true, false, 1},
  };
  for (const SwitchCase& sc : cases) {
    SCOPED_TRACE(sc.name);
    WorldFixture f;
    Town t(f, {0, 0.9f, 0});
    t.charge();
    auto switchOff = [&] {
      if (sc.wholeObject) {
        t.civilian->setActive(false);
      } else {
        t.capsule->setEnabled(false);
      }
    };
    if (sc.byTheHit) {
      t.civilianEars->onHit = [&](Listener&, const Collision&) { switchOff(); };
    } else {
      f.runtime.frames(5, 0.02f);
      switchOff();
    }
    f.runtime.frames(75, 0.02f);
    EXPECT_EQ(t.bullEars->hitsWithTag("Human"), sc.hitsHeard);
    EXPECT_EQ(t.civilianEars->collisions.size(), sc.hitsHeard);
    // Nothing held the bull back: it ran on through where the civilian stands.
    EXPECT_GT(t.bull->transform().position().z, 5.0f);
  }
}

TEST(WorldContacts, DestroyingAndSwitchingOffDuringTheCallbacksIsSafe) {
  WorldFixture f;
  Town t(f, {0, 0.9f, 0});
  t.charge();
  Ref<GameObject> civilian(t.civilian);
  Ref<GameObject> head(&t.horns->gameObject());
  // Each side takes the other's part away while the other side is still to hear of it.
  t.bullEars->onHit = [&](Listener& self, const Collision& c) {
    self.engine().destroy(c.gameObject);
    c.collider->setEnabled(false);
  };
  int civilianHeard = 0;
  t.civilianEars->onHit = [&](Listener& self, const Collision& c) {
    ++civilianHeard;
    c.collider->setEnabled(false);
    self.engine().destroy(c.gameObject);
  };
  f.runtime.frames(75, 0.02f);

  EXPECT_EQ(t.bullEars->collisions.size(), 1u);
  EXPECT_EQ(civilianHeard, 1);
  EXPECT_FALSE(civilian);
  EXPECT_FALSE(head);
  EXPECT_EQ(f.world->bodyCount(), 1u);
  EXPECT_GT(t.bull->transform().position().z, 5.0f);
}

}  // namespace
}  // namespace hs::test
