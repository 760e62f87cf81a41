/*
 * Keeps a capsule for each CharacterController, filed under its key, and keeps capsule and object
 * in the same place. Both move and pushTransforms compare the object's position with lastPosition,
 * the one last agreed on; a difference means something else moved the object, and the capsule is
 * put there first.
 */
#include "platform/world/internal/MoverBook.h"

#include "platform/engine/GameObject.h"
#include "platform/world/CharacterController.h"
#include "platform/world/internal/Keys.h"

namespace hs::worldsys {

namespace {

CapsuleShape shapeOf(const CharacterController& c) {
  CapsuleShape s;
  s.position = c.transform().position();
  s.radius = c.radius;
  s.height = c.height;
  s.center = c.center;
  s.tag = c.gameObject().tag();
  s.userData = keyOf(c);
  return s;
}

bool sameSize(const CapsuleShape& a, const CharacterController& c) {
  return a.radius == c.radius && a.height == c.height && a.center == c.center;
}

}  // namespace

MoverBook::~MoverBook() = default;

MoverBook::Rec& MoverBook::recOf(const CharacterController& controller) {
  // A new key gets an empty record here, and the missing mover then leads to the build below.
  Rec& rec = recs_[keyOf(controller)];
  if (!rec.mover || !sameSize(rec.mover->shape(), controller)) {
    // Drops the old capsule before the new one is made; the assignment alone would have both in
    // the world for a moment.
    rec.mover.reset();
    rec.mover = std::make_unique<CapsuleMover>(world_, shapeOf(controller));
    rec.lastPosition = controller.transform().position();
  }
  return rec;
}

void MoverBook::add(const CharacterController& controller) { recOf(controller); }

void MoverBook::remove(const CharacterController& controller) { recs_.erase(keyOf(controller)); }

int32_t MoverBook::move(CharacterController& controller, Vec3 delta) {
  Rec& rec = recOf(controller);
  Transform& t = controller.transform();
  const Vec3 here = t.position();
  if (here != rec.lastPosition) rec.mover->setPosition(here);
  const int32_t flags = rec.mover->move(delta);
  t.setPosition(rec.mover->position());
  // Read back from the Transform, so that the next comparison is with the value it really returns.
  rec.lastPosition = t.position();
  return flags;
}

void MoverBook::pushTransforms() {
  for (auto it = recs_.begin(); it != recs_.end();) {
    const auto* c = componentAs<CharacterController>(it->first);
    if (!c) {
      it = recs_.erase(it);
      continue;
    }
    Rec& rec = recOf(*c);
    const Vec3 here = c->transform().position();
    if (here != rec.lastPosition) {
      rec.mover->setPosition(here);
      rec.lastPosition = here;
    }
    ++it;
  }
}

}  // namespace hs::worldsys
