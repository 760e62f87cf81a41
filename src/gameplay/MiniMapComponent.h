#pragma once
// A minimap marker: registers an icon for its object with the map on "CanvasMiniMap" when it first
// runs and withdraws it when the object is disabled or destroyed. Registration happens only once,
// so a marker disabled and enabled again stays off the map.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/world/MiniMap.h"

namespace hs {

class MiniMapComponent : public Component {
public:
  static constexpr std::string_view kTypeName = "MiniMapComponent";
  static constexpr std::string_view kMapObjectName = "CanvasMiniMap";

  SpriteRef icon;
  Vec2 size{20.0f, 20.0f};
  bool rotateWithObject = false;
  Vec3 upAxis{0.0f, 1.0f, 0.0f};
  float initialIconRotation = 0.0f;
  bool clampIconInBorder = true;
  float clampDistance = 100.0f;
  Ref<MiniMapController> miniMapController;
  MiniMapEntity mme;
  int mmo = 0;

  static void describe(Schema<MiniMapComponent>& s);

  void start() override;
  void onDisable() override;
  void onDestroy() override;

private:
  void withdraw();
};

}  // namespace hs
