/*
 * Flattens the active objects into a list of mesh instances, one camera and one light for the
 * renderer. A single walk gathers meshes and particles while choosing the camera and light.
 * Culling waits until the walk ends, because the winning camera may be the last object visited.
 * The instance list is rebuilt on each call, but camera and light values stay as they were when
 * the walk finds none.
 */
#include "SceneExtractor.h"

#include <algorithm>
#include <cmath>

#include "ModelLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/MeshRenderer.h"
#include "platform/world/ParticleSystem.h"

namespace hs {

namespace {

// Scatter directions for particle bursts: fixed, so frames are reproducible.
Vec3 burstDirection(int i) {
  float a = static_cast<float>(i) * 2.39996323f;  // golden angle
  // Height stays between 0.2 and 1, so bursts open upwards. For i = 1, y is about 0.694 and r
  // about 0.72, which gives a direction of length 1.
  float y = 0.2f + 0.8f * std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
  float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
  return {r * std::cos(a), y, r * std::sin(a)};
}

// Radius of the sphere around each unit primitive.
float unitRadius(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::Box: return 0.8661f;
    case PrimitiveKind::Sphere: return 0.5f;
    case PrimitiveKind::Capsule: return 1.0f;
    case PrimitiveKind::Cylinder: return 1.1181f;
    case PrimitiveKind::Plane: return 7.0711f;
  }
  return 1.0f;
}

// Added after scaling, so small and large instances get the same slack around the view.
constexpr float kCullMargin = 12.0f;

struct ViewVolume {
  Vec3 position{0.0f};
  Quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float tanHalfY = 0.0f;
  float tanHalfX = 0.0f;
  float farClip = 1000.0f;

  bool sees(const MeshInstance& m) const {
    Vec3 centre(m.model[3]);
    // The largest axis scale keeps the sphere around a mesh stretched unevenly.
    float scale = std::max({glm::length(Vec3(m.model[0])), glm::length(Vec3(m.model[1])), glm::length(Vec3(m.model[2]))});
    float r = (m.mesh ? m.mesh->radius : unitRadius(m.kind)) * scale + kCullMargin;
    Vec3 v = inverseRotation * (centre - position);  // +z ahead, +x right, +y up
    if (v.z < -r || v.z - r > farClip) return false;
    // Distance outside a side plane, measured along the plane's normal.
    auto outside = [&](float lateral, float tanHalf) {
      // With tanHalf 1 and v.z 10, a lateral of 30 lies 14.1 outside, so a unit box (r about
      // 12.87) is dropped; at 25 it lies 10.6 outside and stays. The absolute value covers both
      // opposite planes.
      return (std::abs(lateral) - v.z * tanHalf) / std::sqrt(1.0f + tanHalf * tanHalf) > r;
    };
    return !outside(v.x, tanHalfX) && !outside(v.y, tanHalfY);
  }
};

}  // namespace

void extractRenderScene(const Engine& engine, RenderScene& out, float aspect, ModelLibrary* models) {
  out.instances.clear();
  const Camera* best = nullptr;
  const Light* light = nullptr;
  engine.forEachActive([&](GameObject& o) {
    for (const auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
        MeshInstance m;
        m.kind = static_cast<PrimitiveKind>(std::clamp(mr->primitive, 0, kPrimitiveKindCount - 1));
        m.model = o.transform().localToWorld();
        m.colour = mr->color;
        // A null result leaves the primitive kind in charge of both the shape and the culling
        // radius.
        if (models && !mr->mesh.empty()) m.mesh = models->find(mr->mesh);
        out.instances.push_back(m);
      } else if (auto* cam = dynamic_cast<const Camera*>(c.get())) {
        // On equal depth the camera visited later wins, whereas the first light found is kept.
        if (!best || cam->depth >= best->depth) best = cam;
      } else if (auto* l = dynamic_cast<const Light*>(c.get())) {
        if (!light) light = l;
      } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get());
                 ps && ps->isPlaying() && !o.getComponent<RectTransform>()) {  // UI bursts: the UI draws them
        // Runs from 0 at the start of the burst to 1 at its end; a zero duration counts as
        // finished instead of dividing by zero.
        float t = ps->duration > 0 ? ps->age() / ps->duration : 1.0f;
        Vec3 origin = o.transform().position();
        float size = 0.25f * (1.0f - t) + 0.05f;
        for (int i = 0; i < ps->count; ++i) {
          // Halfway through, a particle is 1.4 out along its direction, has dropped 0.375 and is
          // 0.175 in size.
          Vec3 p = origin + burstDirection(i) * (0.3f + 2.2f * t) + Vec3(0, -1.5f * t * t, 0);
          MeshInstance m;
          m.kind = PrimitiveKind::Sphere;
          m.model = trs(p, Quat(1, 0, 0, 0), Vec3(size));
          m.colour = ps->color;
          out.instances.push_back(m);
        }
      }
    }
  });
  if (best) {
    ViewVolume view;
    view.position = best->transform().position();
    view.inverseRotation = glm::inverse(best->transform().rotation());
    // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value.
    view.tanHalfY = std::tan(glm::radians(std::clamp(best->fieldOfView, 1.0f, 179.0f)) * 0.5f);
    view.tanHalfX = view.tanHalfY * std::max(0.1f, aspect);
    view.farClip = best->farClip;
    std::erase_if(out.instances, [&](const MeshInstance& m) { return !view.sees(m); });
    const Transform& t = best->transform();
    out.camera.position = t.position();
    out.camera.rotation = t.rotation();
    out.camera.fovYDegrees = best->fieldOfView;
    out.camera.nearClip = best->nearClip;
    out.camera.farClip = best->farClip;
    out.camera.clearColour = best->clearColor;
  }
  if (light) {
    out.light.direction = light->transform().forward();
    out.light.colour = light->color;
    out.light.intensity = light->intensity;
    out.ambient = light->ambient;
  }
}

}  // namespace hs
