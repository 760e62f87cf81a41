/*
 * Copies the scene's marker settings into one map entity at start, registers it with the map
 * controller and keeps the number it returns in mmo. Disabling and destroying share one withdrawal
 * path, which hands that number back.
 */
#include "gameplay/MiniMapComponent.h"

#include "platform/engine/Engine.h"

namespace hs {

void MiniMapComponent::describe(Schema<MiniMapComponent>& s) {
  s.field("icon", &MiniMapComponent::icon);
  s.field("size", &MiniMapComponent::size);
  s.field("rotateWithObject", &MiniMapComponent::rotateWithObject);
  s.field("upAxis", &MiniMapComponent::upAxis);
  s.field("initialIconRotation", &MiniMapComponent::initialIconRotation);
  s.field("clampIconInBorder", &MiniMapComponent::clampIconInBorder);
  s.field("clampDistance", &MiniMapComponent::clampDistance);
}

void MiniMapComponent::start() {
  GameObject* holder = engine().find(kMapObjectName);
  // Without the map object or its controller this stays null, and the marker is neither registered
  // nor withdrawn.
  miniMapController = holder ? holder->getComponent<MiniMapController>() : nullptr;
  mme = MiniMapEntity{};
  mme.icon = icon;
  mme.rotation = initialIconRotation;
  mme.size = size;
  mme.upAxis = upAxis;
  mme.rotateWithObject = rotateWithObject;
  mme.clampInBorder = clampIconInBorder;
  mme.clampDist = clampDistance;
  if (MiniMapController* map = miniMapController.get()) mmo = map->registerMapObject(&gameObject(), mme);
}

void MiniMapComponent::onDisable() { withdraw(); }

void MiniMapComponent::onDestroy() { withdraw(); }

// The second call, on destroy after disable, finds the icon gone and does nothing.
void MiniMapComponent::withdraw() {
  // The controller is null until start has found it, so a withdrawal before then does nothing.
  if (MiniMapController* map = miniMapController.get()) map->unregisterMapObject(mmo, &gameObject());
}

}  // namespace hs
