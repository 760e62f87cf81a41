#pragma once
// Screen-size conversions against a 1280 × 720 reference screen, and bulk toggles.

#include <vector>

#include "platform/engine/Component.h"

namespace hs {

class Engine;

class AppController : public Component {
public:
  static constexpr std::string_view kTypeName = "AppController";
  static bool adShowing;

  // Single precision, in exactly this order of operations.
  static float getMWidth(const Engine& engine, float width);
  static float getMHeight(const Engine& engine, float height);
  static float getRWidth(const Engine& engine, float width);
  static float getRHeight(const Engine& engine, float height);
  static void ButtonsOff(const std::vector<GameObject*>& objects, bool on);
  static void CollidersOff(const std::vector<GameObject*>& objects, bool on);
};

}  // namespace hs
