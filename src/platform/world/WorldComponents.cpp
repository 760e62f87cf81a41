/*
 * Gives the engine's type registry the component kinds of the physical world, so that they can be
 * made from scene files.
 */
#include "platform/world/WorldComponents.h"

#include "platform/engine/ComponentType.h"
#include "platform/world/Animator.h"
#include "platform/world/CharacterController.h"
#include "platform/world/Collider.h"
#include "platform/world/MeshRenderer.h"
#include "platform/world/MiniMap.h"
#include "platform/world/NavMeshAgent.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/Rigidbody.h"

namespace hs {

// Colliders are added as their three concrete shapes; the shared Collider base that other world
// code works with has no entry of its own.
void registerWorldComponents(ComponentTypes& types) {
  types.add<Rigidbody>();
  types.add<BoxCollider>();
  types.add<SphereCollider>();
  types.add<CapsuleCollider>();
  types.add<CharacterController>();
  types.add<NavMeshAgent>();
  types.add<Animator>();
  types.add<Animation>();
  types.add<ParticleSystem>();
  types.add<MeshRenderer>();
  types.add<Camera>();
  types.add<Light>();
  types.add<MiniMapController>();
}

}  // namespace hs
