#pragma once
// A burst effect: playing it starts a short burst the front-end draws at the object.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class ParticleSystem : public Component {
public:
  static constexpr std::string_view kTypeName = "ParticleSystem";
  float duration = 0.6f;
  Vec4 color{1.0f, 0.85f, 0.3f, 1.0f};
  int32_t count = 24;
  bool playOnAwake = false;  // a spawned effect that shows itself (a prize's sparkle)
  static void describe(Schema<ParticleSystem>& s) {
    s.field("duration", &ParticleSystem::duration);
    s.field("color", &ParticleSystem::color);
    s.field("count", &ParticleSystem::count);
    s.field("playOnAwake", &ParticleSystem::playOnAwake);
  }
  void start() override {
    if (playOnAwake) play();
  }
  void play();
  void stop() { remaining_ = 0.0f; }
  bool isPlaying() const { return remaining_ > 0.0f; }
  int playCount() const { return plays_; }
  float age() const { return duration - remaining_; }
  void update() override;

private:
  float remaining_ = 0.0f;
  int plays_ = 0;
};

}  // namespace hs
