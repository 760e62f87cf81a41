#pragma once
// The town's free-mode waypoints: where free civilians walk to and where new ones appear.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class WaypointsManager : public Component {
public:
  static constexpr std::string_view kTypeName = "WaypointsManager";
  std::vector<Ref<GameObject>> waypoints;
  static Ref<WaypointsManager> instance;

  static void describe(Schema<WaypointsManager>& s) { s.field("waypoints", &WaypointsManager::waypoints); }

  void awake() override;

  // What an editor view draws for the waypoints; the game itself never draws them.
  struct GizmoSphere {
    Vec3 center{0.0f};
    float radius = 0.0f;
    Vec4 color{0.0f};
    bool wire = false;
  };
  struct GizmoLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Vec4 color{0.0f};
  };
  struct Gizmos {
    std::vector<GizmoSphere> spheres;
    std::vector<GizmoLine> lines;
  };
  Gizmos gizmos() const;
};

}  // namespace hs
