/*
 * Turns the last step's trigger and contact events into notes made of component keys and plain
 * values, then calls onTriggerEnter and onCollisionEnter on the hearers' components. Every note is
 * built before the first callback runs, since a callback may change the bodies and colliders that
 * the events name. After that, delivery works from the notes alone and no longer asks the
 * PhysicsWorld.
 */
#include "platform/world/internal/EventDelivery.h"

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/world/Collider.h"
#include "platform/world/Collision.h"
#include "platform/world/Rigidbody.h"
#include "platform/world/internal/BodyBook.h"
#include "platform/world/internal/Keys.h"

namespace hs::worldsys {

namespace {

struct TriggerNote {
  std::uint64_t hearer = 0;  // names the object that hears it
  std::uint64_t other = 0;   // the other collider (or character controller)
};

struct PointNote {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float separation = 0.0f;
  std::uint64_t thisCollider = 0;
  std::uint64_t otherCollider = 0;
};

struct ContactNote {
  std::uint64_t hearer = 0;
  std::uint64_t otherBody = 0;
  Vec3 relativeVelocity{0.0f};
  std::vector<PointNote> points;
};

// Goes by way of the component behind the key, so the result is null once that component is gone,
// even if its object lives on.
GameObject* objectOf(std::uint64_t key) {
  Component* c = componentOf(key);
  return c ? &c->gameObject() : nullptr;
}

// Every component the object has as delivery starts; each is looked up again before its turn.
template <class Call>
void tell(GameObject& hearer, Call&& call) {
  const Ref<GameObject> object(&hearer);
  // A copy of the list, because a callback may add or remove components while the loop runs.
  std::vector<Ref<Component>> components;
  components.reserve(hearer.components().size());
  for (const auto& c : hearer.components()) components.emplace_back(c.get());
  for (const Ref<Component>& ref : components) {
    // Tested before each component: a callback that destroys or deactivates the object ends the
    // delivery for the components after it.
    if (!object || !object->activeInHierarchy()) return;
    if (Component* c = ref.get()) call(*c);
  }
}

void deliverTrigger(const TriggerNote& note) {
  GameObject* hearer = objectOf(note.hearer);
  if (!hearer || !hearer->activeInHierarchy() || !componentOf(note.other)) return;
  tell(*hearer, [&](Component& c) {
    // Looked up for each component, as the one before may have destroyed it.
    Component* other = componentOf(note.other);
    if (!other) return;
    TriggerContact contact;
    // Null when the other side is a character controller; otherObject is set either way.
    contact.other = dynamic_cast<Collider*>(other);
    contact.otherObject = &other->gameObject();
    c.onTriggerEnter(contact);
  });
}

// Fills out afresh from the keys, so one Collision can serve several components in turn. A
// collider that is gone leaves a null pointer in its contact point. The result is false, and the
// callback is skipped, when neither the first point's other collider nor the other body's
// component can be found.
bool buildCollision(const ContactNote& note, Collision& out) {
  out.contacts.clear();
  out.contacts.reserve(note.points.size());
  for (const PointNote& p : note.points) {
    world::ContactPoint cp;
    cp.point = p.point;
    cp.normal = p.normal;
    cp.separation = p.separation;
    cp.thisCollider = componentAs<Collider>(p.thisCollider);
    cp.otherCollider = componentAs<Collider>(p.otherCollider);
    out.contacts.push_back(cp);
  }
  Component* first = note.points.empty() ? nullptr : componentOf(note.points.front().otherCollider);
  Component* otherBody = componentOf(note.otherBody);
  if (!first && !otherBody) return false;
  out.collider = dynamic_cast<Collider*>(first);
  out.gameObject = first ? &first->gameObject() : &otherBody->gameObject();
  // Null when the other body's key names something other than a Rigidbody, such as a static
  // collider.
  out.rigidbody = dynamic_cast<Rigidbody*>(otherBody);
  out.relativeVelocity = note.relativeVelocity;
  return true;
}

void deliverContact(const ContactNote& note) {
  GameObject* hearer = objectOf(note.hearer);
  if (!hearer || !hearer->activeInHierarchy()) return;
  Collision collision;
  tell(*hearer, [&](Component& c) {
    if (buildCollision(note, collision)) c.onCollisionEnter(collision);
  });
}

}  // namespace

void deliverEvents(const PhysicsWorld& world, const BodyBook& bodies) {
  const auto& enters = world.triggerEnters();
  const auto& begins = world.contactBegins();
  if (enters.empty() && begins.empty()) return;

  std::vector<TriggerNote> triggers;
  triggers.reserve(enters.size());
  for (const TriggerEvent& e : enters) {
    triggers.push_back({world.bodyUserData(e.thisBody), e.otherUserData});
  }
  std::vector<ContactNote> contacts;
  contacts.reserve(begins.size());
  for (const CollisionEvent& e : begins) {
    ContactNote note;
    note.hearer = e.thisUserData;
    note.otherBody = e.otherUserData;
    // The other's velocity as seen from the hearer, taken from before the impact because the step
    // has already changed the current ones. A hearer falling at (0, -5, 0) onto resting ground
    // gets (0, 5, 0).
    note.relativeVelocity = bodies.impactVelocity(e.otherBody) - bodies.impactVelocity(e.thisBody);
    note.points.reserve(e.contacts.size());
    for (const auto& p : e.contacts) {
      note.points.push_back({p.point, p.normal, p.separation, world.colliderUserData(p.thisCollider),
                             world.colliderUserData(p.otherCollider)});
    }
    contacts.push_back(std::move(note));
  }

  for (const TriggerNote& t : triggers) deliverTrigger(t);
  for (const ContactNote& c : contacts) deliverContact(c);
}

}  // namespace hs::worldsys
