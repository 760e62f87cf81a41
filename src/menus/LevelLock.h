#pragma once
// The lock on a level button: its padlock shows while the level is closed, and a press on the
// closed button says what opens it ("Complete level 4 to unlock level 5") for a few seconds. The
// level selection decides what is open; this only shows it.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Text;

class LevelLock : public Component {
public:
  static constexpr std::string_view kTypeName = "LevelLock";
  static constexpr float kHintSeconds = 2.5f;

  int32_t level = 0;  // the button's level, from 0
  Ref<GameObject> lockIcon;
  Ref<Text> hint;

  static void describe(Schema<LevelLock>& s);

  void update() override;
  void onPointerClick(const PointerEvent& e) override;

  // "Complete level N to unlock level N+1", with the levels as the buttons number them.
  static std::string hintFor(int32_t level);

private:
  bool locked() const;
  float hintLeft_ = 0.0f;
};

}  // namespace hs
