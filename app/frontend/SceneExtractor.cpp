#include "SceneExtractor.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/world/MeshRenderer.h"
#include "platform/world/ParticleSystem.h"

namespace hs {

namespace {

// Scatter directions for particle bursts: fixed, so frames are reproducible.
Vec3 burstDirection(int i) {
  float a = static_cast<float>(i) * 2.39996323f;  // golden angle
  float y = 0.2f + 0.8f * std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
  float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
  return {r * std::cos(a), y, r * std::sin(a)};
}

}  // namespace

void extractRenderScene(const Engine& engine, RenderScene& out) {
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
        out.instances.push_back(m);
      } else if (auto* cam = dynamic_cast<const Camera*>(c.get())) {
        if (!best || cam->depth >= best->depth) best = cam;
      } else if (auto* l = dynamic_cast<const Light*>(c.get())) {
        if (!light) light = l;
      } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get()); ps && ps->isPlaying()) {
        float t = ps->duration > 0 ? ps->age() / ps->duration : 1.0f;
        Vec3 origin = o.transform().position();
        float size = 0.25f * (1.0f - t) + 0.05f;
        for (int i = 0; i < ps->count; ++i) {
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
