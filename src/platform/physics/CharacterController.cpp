/*
 * Moves a kinematic capsule by sweeping it through the world and sliding along whatever it hits.
 * The object owns one body with one collider, from constructor to destructor. A move first pushes
 * the capsule out of overlaps, then alternates casts and slides on a local centre point, and only
 * at the end hands the result to the body. The contact flags stay until the next completed move or
 * setPosition.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace hs {
namespace {

constexpr int kMaxSlides = 4;     // a corner takes two; more rarely gains anything
constexpr int kMaxPushOuts = 3;
constexpr float kCeilingCos = 0.5f;  // a surface facing down steeper than 60° is overhead

}  // namespace

CharacterController::CharacterController(PhysicsWorld& world, const CharacterDesc& desc)
    : world_(world), desc_(desc) {
  desc_.radius = std::max(desc_.radius, 0.01f);
  // A capsule can't be shorter than its two round ends: radius 0.5 with height 0.6 becomes 1.0.
  desc_.height = std::max(desc_.height, 2.0f * desc_.radius);
  desc_.skinWidth = std::max(desc_.skinWidth, 0.001f);
  // Compared with a normal's y later: a limit of 45° gives about 0.707, and flatter ground scores
  // higher.
  groundCos_ = std::cos(glm::radians(std::clamp(desc_.slopeLimit, 0.0f, 90.0f)));

  BodyDesc b = BodyDesc::of(BodyType::Kinematic, desc_.position);
  b.rotation = desc_.rotation;
  b.userData = desc_.userData;
  body_ = world_.createBody(b);
  ColliderDesc c = ColliderDesc::capsule(desc_.radius, desc_.height);
  c.center = desc_.center;
  c.tag = desc_.tag;
  c.userData = desc_.userData;
  collider_ = world_.addCollider(body_, c);
}

CharacterController::~CharacterController() { world_.destroyBody(body_); }

CollisionFlags CharacterController::move(Vec3 delta) {
  if (!world_.isValid(body_) ||
      !(std::isfinite(delta.x) && std::isfinite(delta.y) && std::isfinite(delta.z))) {
    // Nothing moves, and the flags of the last move are returned.
    return flags_;
  }
  const Quat rotation = world_.rotation(body_);
  Vec3 c = centre(world_.position(body_), rotation);
  const float r = desc_.radius;
  const float h = desc_.height;
  const float skin = desc_.skinWidth;

  // Something may have moved into the capsule since the last move.
  for (int i = 0; i < kMaxPushOuts; ++i) {
    const Vec3 push = world_.capsulePenetration(c, r, h, body_);
    if (glm::length(push) < 1e-5f) break;
    c += push;
  }

  CollisionFlags flags = CollisionFlags::None;
  Vec3 remaining = delta;
  for (int i = 0; i < kMaxSlides; ++i) {
    const float length = glm::length(remaining);
    if (length < 1e-6f) break;
    const Vec3 dir = remaining / length;
    RaycastHit hit;
    // Looks one skin width past the move, so a surface just beyond its end still stops the capsule
    // short.
    if (!world_.capsuleCast(c, r, h, dir, length + skin, hit, body_)) {
      c += remaining;
      break;
    }
    // With a length of 1, a skin of 0.08 and a hit at 0.5 it travels 0.42. A hit closer than the
    // skin gives 0, not a step back.
    const float travel = std::clamp(hit.distance - skin, 0.0f, length);
    c += dir * travel;
    if (hit.normal.y >= groundCos_) {
      flags = flags | CollisionFlags::Below;
    } else if (hit.normal.y <= -kCeilingCos) {
      flags = flags | CollisionFlags::Above;
    } else {
      flags = flags | CollisionFlags::Sides;
    }
    // What is left of the move, without the part that would go into the surface.
    Vec3 left = dir * (length - travel);
    const float into = glm::dot(left, hit.normal);
    // Only a part pointing into the surface is removed; motion already leading away is kept.
    if (into < 0.0f) left -= hit.normal * into;
    remaining = left;
  }

  // The loop moved the capsule's centre, so the rotated offset comes off again to get the body's
  // position.
  world_.setKinematicTarget(body_, c - rotation * desc_.center, rotation);
  flags_ = flags;
  return flags;
}

Vec3 CharacterController::position() const { return world_.position(body_); }

void CharacterController::setPosition(Vec3 position) {
  world_.setPosition(body_, position);
  flags_ = CollisionFlags::None;
}

}  // namespace hs
