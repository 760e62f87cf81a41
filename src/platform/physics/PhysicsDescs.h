#pragma once
// What bodies and colliders are made from. Defaults match what a scene that names nothing
// expects: a dynamic body of mass 1 under gravity, a unit box.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace hs {

enum class BodyType { Static, Kinematic, Dynamic };

// How addForce turns its vector into a change of velocity at the next step.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// World axes a body may not move along or turn about.
enum class Freeze : std::uint8_t {
  None = 0,
  PositionX = 1 << 0,
  PositionY = 1 << 1,
  PositionZ = 1 << 2,
  RotationX = 1 << 3,
  RotationY = 1 << 4,
  RotationZ = 1 << 5,
  Position = PositionX | PositionY | PositionZ,
  Rotation = RotationX | RotationY | RotationZ,
  All = Position | Rotation,
};

constexpr Freeze operator|(Freeze a, Freeze b) {
  return static_cast<Freeze>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool hasAny(Freeze set, Freeze flags) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flags)) != 0;
}

struct BodyDesc {
  BodyType type = BodyType::Dynamic;
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Freeze freeze = Freeze::None;
  bool continuous = false;  // swept collision for fast movers
  std::uint64_t userData = 0;

  static BodyDesc of(BodyType type, Vec3 position) {
    BodyDesc d;
    d.type = type;
    d.position = position;
    return d;
  }
};

enum class ShapeType { Box, Sphere, Capsule, Mesh };
enum class Axis { X, Y, Z };

struct ColliderDesc {
  ShapeType shape = ShapeType::Box;
  Vec3 halfExtents{0.5f};     // box
  float radius = 0.5f;        // sphere, capsule
  float height = 2.0f;        // capsule, end to end with its caps; below 2·radius it is a sphere
  Axis axis = Axis::Y;        // capsule
  std::vector<Vec3> vertices; // mesh (static bodies only)
  std::vector<std::uint32_t> indices;  // mesh, three per triangle
  Vec3 center{0.0f};          // in the body's space
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::string tag;
  bool enabled = true;
  bool isTrigger = false;
  std::uint64_t userData = 0;

  static ColliderDesc box(Vec3 halfExtents) {
    ColliderDesc d;
    d.halfExtents = halfExtents;
    return d;
  }
  static ColliderDesc sphere(float radius) {
    ColliderDesc d;
    d.shape = ShapeType::Sphere;
    d.radius = radius;
    return d;
  }
  static ColliderDesc capsule(float radius, float height, Axis axis = Axis::Y) {
    ColliderDesc d;
    d.shape = ShapeType::Capsule;
    d.radius = radius;
    d.height = height;
    d.axis = axis;
    return d;
  }
  static ColliderDesc mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    ColliderDesc d;
    d.shape = ShapeType::Mesh;
    d.vertices = std::move(vertices);
    d.indices = std::move(indices);
    return d;
  }
};

}  // namespace hs
