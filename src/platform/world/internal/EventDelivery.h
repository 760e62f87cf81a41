#pragma once
// Hands what the last step began to the scene objects: trigger entries first, then collision
// begins, each to every component of the object that hears it (a body's Rigidbody object, a
// static collider's own object). Disabled components hear them too, so a script can switch
// itself back on in answer.
//
// The step's events are first turned into component keys, so a callback that destroys objects
// or switches colliders off cannot leave a later delivery pointing at something gone: every
// delivery resolves its keys afresh and skips what no longer exists.

namespace hs {

class PhysicsWorld;

namespace worldsys {

class BodyBook;

void deliverEvents(const PhysicsWorld& world, const BodyBook& bodies);

}  // namespace worldsys
}  // namespace hs
