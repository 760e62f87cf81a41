#pragma once
// A primitive shape or a model with a colour: what the renderer draws for this object, scaled by
// its transform. Unit sizes: box 1, sphere diameter 1, capsule height 2 / diameter 1, cylinder
// height 2 / diameter 1, plane 10 × 10. A model (content/models/NAME.json) is drawn instead of
// the primitive when it is named and found; the primitive stands in for a model that is missing.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class MeshRenderer : public Component {
public:
  static constexpr std::string_view kTypeName = "MeshRenderer";
  enum Primitive : int32_t { kBox = 0, kSphere = 1, kCapsule = 2, kCylinder = 3, kPlane = 4 };
  int32_t primitive = kBox;
  Vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
  std::string mesh;
  static void describe(Schema<MeshRenderer>& s) {
    s.field("primitive", &MeshRenderer::primitive);
    s.field("color", &MeshRenderer::color);
    s.field("mesh", &MeshRenderer::mesh);
  }
};

class Camera : public Component {
public:
  static constexpr std::string_view kTypeName = "Camera";
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Vec4 clearColor{0.53f, 0.72f, 0.9f, 1.0f};
  int32_t depth = 0;  // the enabled camera with the highest depth draws the scene
  static void describe(Schema<Camera>& s) {
    s.field("fieldOfView", &Camera::fieldOfView);
    s.field("nearClip", &Camera::nearClip);
    s.field("farClip", &Camera::farClip);
    s.field("clearColor", &Camera::clearColor);
    s.field("depth", &Camera::depth);
  }
};

class Light : public Component {
public:
  static constexpr std::string_view kTypeName = "Light";
  Vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  Vec3 ambient{0.35f, 0.38f, 0.45f};
  static void describe(Schema<Light>& s) {
    s.field("color", &Light::color);
    s.field("intensity", &Light::intensity);
    s.field("ambient", &Light::ambient);
  }
};

}  // namespace hs
