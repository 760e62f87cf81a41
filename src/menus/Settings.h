#pragma once
// The settings panel: three quality buttons and the sound toggle, kept in the store.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Settings : public Component {
public:
  static constexpr std::string_view kTypeName = "Settings";

  Ref<GameObject> lowQualityImage;
  Ref<GameObject> mediumQualityImage;
  Ref<GameObject> highQualityImage;
  Ref<GameObject> soundOnSprite;
  Ref<GameObject> soundOffSprite;

  static void describe(Schema<Settings>& s);

  void start() override;

  void SetLowQuality();
  void SetMediumQuality();
  void SetHighQuality();
  void SetSound();
  void Back();

private:
  void selectQuality(int stored, int engineLevel, GameObject* shown);
  void showSound(bool on);
};

}  // namespace hs
