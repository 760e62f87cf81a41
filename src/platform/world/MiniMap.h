#pragma once
// The minimap package: an overhead map centred on `target`, with one icon per registered owner.
// It keeps each icon's map position, rotation and clamping up to date for the front-end to draw
// inside its own rectangle (the "CanvasMiniMap" object carries the controller).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class GameObject;

struct MiniMapEntity {
  bool showDetails = false;
  SpriteRef icon;
  bool rotateWithObject = true;
  Vec3 upAxis{0.0f};
  float rotation = 0.0f;
  Vec2 size{0.0f};
  bool clampInBorder = false;
  float clampDist = 0.0f;
  std::vector<Ref<GameObject>> mapObjects;
};

struct MapIcon {
  int handle = 0;
  Ref<GameObject> owner;
  MiniMapEntity entity;
  Vec2 mapPosition{0.0f};  // in the map rectangle's units, (0, 0) at its centre
  float mapRotation = 0.0f;
  bool visible = true;
  bool clamped = false;
};

class MiniMapController : public Component {
public:
  static constexpr std::string_view kTypeName = "MiniMapController";
  Ref<GameObject> target;
  float worldRadius = 60.0f;  // world units from the centre to the map's edge
  Vec2 mapSize{220.0f, 220.0f};
  bool rotateWithTarget = true;
  static void describe(Schema<MiniMapController>& s) {
    s.field("target", &MiniMapController::target);
    s.field("worldRadius", &MiniMapController::worldRadius);
    s.field("mapSize", &MiniMapController::mapSize);
    s.field("rotateWithTarget", &MiniMapController::rotateWithTarget);
  }

  int registerMapObject(GameObject* owner, const MiniMapEntity& entity);
  // Removes the owner's icon if it is registered under this handle; nothing otherwise.
  void unregisterMapObject(int handle, GameObject* owner);
  const std::vector<MapIcon>& icons() const { return icons_; }
  void lateUpdate() override;

private:
  void place(MapIcon& icon) const;

  std::vector<MapIcon> icons_;
  int nextHandle_ = 1;
};

}  // namespace hs
