#pragma once
// Animation state driven by parameters. Meshes here are primitive shapes, so the animator keeps
// parameters and the current state for the game and the front-end (which may sway, bob or tip a
// model from them); triggers stay set until a state consumes them or they are reset.

#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Animator : public Component {
public:
  static constexpr std::string_view kTypeName = "Animator";
  std::string defaultState = "Idle";
  // A walk for primitive models: these limbs swing about their top ends while the animator's
  // object moves, neighbours in the list in opposite phase (legs, or a trotting bull's pairs).
  std::vector<Ref<GameObject>> limbs;
  float swingDegrees = 28.0f;
  float stridesPerUnit = 0.35f;  // swing cycles per unit of distance travelled
  Ref<GameObject> head;  // dips to charge on "attack"
  Ref<GameObject> body;  // breathes while standing
  static void describe(Schema<Animator>& s) {
    s.field("defaultState", &Animator::defaultState);
    s.field("limbs", &Animator::limbs);
    s.field("swingDegrees", &Animator::swingDegrees);
    s.field("stridesPerUnit", &Animator::stridesPerUnit);
    s.field("head", &Animator::head);
    s.field("body", &Animator::body);
  }

  void setFloat(const std::string& name, float value) { floats_[name] = value; }
  float getFloat(const std::string& name) const;
  void setBool(const std::string& name, bool value) { bools_[name] = value; }
  bool getBool(const std::string& name) const;
  void setTrigger(const std::string& name) { ++triggers_[name]; }
  void resetTrigger(const std::string& name) { triggers_.erase(name); }
  // How often the trigger was set since it was last consumed.
  int triggerCount(const std::string& name) const;
  bool consumeTrigger(const std::string& name);
  void play(const std::string& state) { state_ = state; stateTime_ = 0.0f; }
  const std::string& state() const { return state_.empty() ? defaultState : state_; }
  float stateTime() const { return stateTime_; }
  void update() override;
  void lateUpdate() override;
  float gaitPhase() const { return phase_; }

private:
  struct LimbRest {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float halfLength = 0.0f;
  };
  std::vector<LimbRest> rests_;
  bool haveLast_ = false;
  Vec3 last_{0.0f};
  float phase_ = 0.0f;
  std::map<std::string, float> floats_;
  std::map<std::string, bool> bools_;
  std::map<std::string, int> triggers_;
  std::string state_;
  float stateTime_ = 0.0f;
};

// The older, clip-by-name animation component.
class Animation : public Component {
public:
  static constexpr std::string_view kTypeName = "Animation";
  std::vector<std::string> clips;
  static void describe(Schema<Animation>& s) { s.field("clips", &Animation::clips); }
  bool play(const std::string& clip);
  bool isPlaying(const std::string& clip) const { return playing_ == clip; }
  const std::string& playing() const { return playing_; }

private:
  std::string playing_;
};

}  // namespace hs
