#pragma once
// Animation state driven by parameters, and the motion of a model made of parts. The game sets
// parameters and triggers; the animator picks its state from them and from how fast its object
// moves ("Idle", "Walk", "Run" or "Gallop", "Attack", "Dead") and poses the parts it is given:
// limbs swing with the stride, the head dips when "attack" is set (the trigger is only watched,
// never consumed), the body breathes while standing, and a model that lies when dead falls back
// onto the ground. Poses blend over `blendSeconds` instead of snapping. Only the named visual parts
// move: colliders and bodies are the game's. Triggers stay set until a state consumes them or they
// are reset.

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
  float runSpeed = 0.0f;         // units a second from which the stride is a run (0: never)
  bool gallops = false;          // a run moves the front pair together, then the hind pair
  bool liesWhenDead = false;     // this object is the visual model: it leans into a run, lies when dead
  float headDipDegrees = 30.0f;
  float blendSeconds = 0.2f;
  static void describe(Schema<Animator>& s) {
    s.field("defaultState", &Animator::defaultState);
    s.field("limbs", &Animator::limbs);
    s.field("swingDegrees", &Animator::swingDegrees);
    s.field("stridesPerUnit", &Animator::stridesPerUnit);
    s.field("head", &Animator::head);
    s.field("body", &Animator::body);
    s.field("runSpeed", &Animator::runSpeed);
    s.field("gallops", &Animator::gallops);
    s.field("liesWhenDead", &Animator::liesWhenDead);
    s.field("headDipDegrees", &Animator::headDipDegrees);
    s.field("blendSeconds", &Animator::blendSeconds);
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
  // A state the game plays itself (a runner stopping on the line, say) holds until the game plays
  // another: the animator's own choice from speed and flags never overrides it. The pose still
  // follows the motion.
  void play(const std::string& state) {
    enter(state);
    held_ = true;
  }
  const std::string& state() const { return state_.empty() ? defaultState : state_; }
  float stateTime() const { return stateTime_; }
  void update() override;
  void lateUpdate() override;
  float gaitPhase() const { return phase_; }
  // How far each pose has blended in, 0 to 1.
  float strideWeight() const { return stride_; }
  float runWeight() const { return run_; }
  float dipWeight() const { return dip_; }
  float lieWeight() const { return lie_; }

  // How long the head stays down for one "attack".
  static constexpr float kDipSeconds = 0.35f;

private:
  struct Rest {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    float halfLength = 0.0f;
  };
  static Rest restOf(GameObject* o);
  void captureRests();
  void chooseState(bool moving);
  void enter(const std::string& state) { state_ = state; stateTime_ = 0.0f; }
  void poseLimbs();
  void poseHeadAndBody();
  void poseSelf();

  std::vector<Rest> limbRests_;
  Rest headRest_, bodyRest_, selfRest_;
  bool captured_ = false;
  bool haveLast_ = false;
  Vec3 last_{0.0f};
  float phase_ = 0.0f;
  float stride_ = 0.0f;
  float run_ = 0.0f;
  float dip_ = 0.0f;
  float lie_ = 0.0f;
  float breath_ = 0.0f;
  float dipLeft_ = 0.0f;
  int seenAttacks_ = 0;
  std::map<std::string, float> floats_;
  std::map<std::string, bool> bools_;
  std::map<std::string, int> triggers_;
  std::string state_;
  float stateTime_ = 0.0f;
  bool held_ = false;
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
