/*
 * Turns the positions of the bull and the civilians into one stick input per frame. Each update
 * keeps or changes the target, asks aimPoint for a place to head for, lets steer turn the angle
 * and distance into input, and hands it to drive. The grid is built once in start, so obstacles
 * that appear or move later are not in it. The timers sincePlan_ and sinceRetarget_ spread the
 * costly searches over several frames.
 */
#include "gameplay/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/CharacterControl.h"
#include "gameplay/GameManager.h"
#include "gameplay/VirtualJoystick.h"
#include "platform/engine/Engine.h"
#include "platform/world/Collider.h"
#include "platform/world/NavMeshAgent.h"

namespace hs {

namespace {

constexpr float kStuckCheck = 1.0f;       // seconds between progress checks
constexpr float kStuckDistance = 1.0f;    // less than this in a check while running is stuck
constexpr float kReverseTime = 0.7f;
constexpr float kKeepTargetRatio = 1.3f;  // a new target must be this much nearer to win
constexpr float kLeadLimit = 0.8f;        // seconds of the civilian's walk to aim ahead
constexpr float kBullSpeed = 20.0f;
constexpr float kReached = 2.5f;          // a path point this near is passed
constexpr float kLowest = 0.2f, kHighest = 3.5f;  // obstacle heights that block a running bull

Vec2 flat(Vec3 v) { return {v.x, v.z}; }

// An enabled collider is the sign of a civilian worth chasing; without one it is passed over in
// the search and dropped as the current target.
bool walking(const GameObject& o) {
  const auto* c = o.getComponent<Collider>();
  return c && c->enabled();
}

}  // namespace

void Autopilot::describe(Schema<Autopilot>& s) {
  s.field("cellSize", &Autopilot::cellSize);
  s.field("clearance", &Autopilot::clearance);
  s.field("replanInterval", &Autopilot::replanInterval);
  s.field("retargetInterval", &Autopilot::retargetInterval);
}

void Autopilot::start() { buildGrid(); }

bool Autopilot::engaged(const Engine& engine) { return engine.input().stickSource() == StickSource::Autopilot; }

// The bull reads the stick later in this same frame step, as it would a finger's drag.
void Autopilot::drive(Vec3 input) {
  Input& in = engine().input();
  in.driveStick({input.x, input.y});
  VirtualJoystick::followAxis(in);
}

// Static scenery only: bodies move, triggers and floors are walked through.
void Autopilot::buildGrid() {
  // Inverted limits, so the first floor sets both ends. They stay inverted only when no floor was
  // found, and the fallback below then gives a square of 200 units.
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  struct Box {
    Vec2 centre, half;
    float yaw;
  };
  // Obstacles wait here until all floors are measured: the grid needs its size first, and reset
  // clears the blocked cells.
  std::vector<Box> boxes;
  engine().forEachActive([&](GameObject& o) {
    for (auto* c : o.getComponents<Collider>()) {
      if (!c->enabled() || c->isTrigger || c->attachedRigidbody()) continue;
      const Transform& t = o.transform();
      const Vec3 scale = t.lossyScale();
      Vec3 half(0.0f);
      if (auto* box = dynamic_cast<BoxCollider*>(c)) half = box->size * 0.5f * scale;
      else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) half = Vec3(sphere->radius * std::max({scale.x, scale.y, scale.z}));
      else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
        float r = capsule->radius * std::max(scale.x, scale.z);
        // A capsule is never lower than its two round ends: radius 0.5 with height 0.6 gives a
        // half height of 0.5, not 0.3.
        half = Vec3(r, std::max(capsule->height * 0.5f * scale.y, r), r);
      }
      // A mirrored object has a negative scale, which would turn the extents inside out.
      half = glm::abs(half);
      const Vec3 centre = t.transformPoint(c->center);
      if (c->walkable) {
        // The longer side counts on both axes, so a floor of half size 10 by 4 is still covered
        // after a quarter turn.
        lo = glm::min(lo, flat(centre) - Vec2(std::max(half.x, half.z)));
        hi = glm::max(hi, flat(centre) + Vec2(std::max(half.x, half.z)));
        continue;
      }
      // Heights are world y: a kerb with its top at 0.15 is run over, and a sign whose lower edge
      // is at 4 is run under.
      if (centre.y + half.y < kLowest || centre.y - half.y > kHighest) continue;
      boxes.push_back({flat(centre), {half.x, half.z}, t.eulerAngles().y});
    }
  });
  if (lo.x > hi.x) {
    lo = Vec2(-100.0f);
    hi = Vec2(100.0f);
  }
  grid_.reset(lo, hi, cellSize);
  for (const Box& b : boxes) grid_.blockRect(b.centre, b.half, b.yaw, clearance);
}

// Full turn from 35 degrees on, and no running beyond 100, where the bull turns on the spot. At
// 17.5 degrees and far away, turn 0.5 and run 1 are scaled down to about 0.45 and 0.89.
Vec3 Autopilot::steer(float errorDegrees, float distance) {
  const float turn = std::clamp(errorDegrees / 35.0f, -1.0f, 1.0f);
  const float off = std::abs(errorDegrees);
  float run = off > 100.0f ? 0.0f : off > 45.0f ? 0.35f : 1.0f;
  // Close in, line the head up before charging.
  if (distance < 5.0f && off > 25.0f) run = std::min(run, 0.2f);
  return clampMagnitude(Vec3(turn, run, 0.0f), 1.0f);
}

void Autopilot::chooseTarget(Vec3 from) {
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* o : engine().findAllWithTag("Human")) {
    if (!walking(*o)) continue;
    float d = glm::length(flat(o->transform().position() - from));
    if (d < bestDistance) {
      bestDistance = d;
      best = o;
    }
  }
  GameObject* current = target_.get();
  // Keeping the old target stops the bull from wavering between two at similar distances: with the
  // nearest at 10, a current one at 12 stays (below 13) and one at 14 is given up.
  if (current && current != best && walking(*current)) {
    float d = glm::length(flat(current->transform().position() - from));
    if (d < bestDistance * kKeepTargetRatio) return;
  }
  // Also reached with no candidate left, which empties the target. The old path led to someone
  // else, so the next aimPoint must plan anew.
  if (best != current) {
    target_ = best;
    path_.clear();
    sincePlan_ = 1e9f;
  }
}

Vec3 Autopilot::aimPoint(Vec3 from, const GameObject& target) {
  Vec3 aim = target.transform().position();
  if (const auto* agent = target.getComponent<NavMeshAgent>()) {
    // The time the bull needs to get there at full speed: 10 units away gives 0.5 seconds, and
    // from 16 units on the limit holds.
    float lead = std::min(glm::length(flat(aim - from)) / kBullSpeed, kLeadLimit);
    aim += agent->velocity() * lead;
  }
  // With a clear line no path is needed; dropping the old one forces a fresh plan as soon as an
  // obstacle comes between again.
  if (grid_.clearLine(flat(from), flat(aim), clearance)) {
    path_.clear();
    return aim;
  }
  // Between plans, points already reached are taken off the front, but the last one stays, so the
  // path does not run empty before the next plan.
  if (path_.empty() || sincePlan_ >= replanInterval) {
    path_ = grid_.findPath(flat(from), flat(aim));
    sincePlan_ = 0.0f;
  }
  while (path_.size() > 1 && glm::length(path_.front() - flat(from)) < kReached) path_.erase(path_.begin());
  if (path_.empty()) return aim;
  // The farthest point still in plain sight cuts the grid's corners.
  std::size_t pick = 0;
  // The first point is the fallback when no later one is in sight; the limit of 16 bounds the line
  // checks per frame.
  for (std::size_t i = 1; i < path_.size() && i < 16; ++i)
    if (grid_.clearLine(flat(from), path_[i], clearance * 0.5f)) pick = i;
  return {path_[pick].x, from.y, path_[pick].y};
}

bool Autopilot::stuck(Vec3 position, float forward, float dt) {
  sinceCheckpoint_ += dt;
  if (sinceCheckpoint_ < kStuckCheck) return false;
  // Running slowly at 0.35 still counts, even clamped to about 0.33 beside a full turn; the 0.2
  // used for lining up close in does not.
  bool noProgress = forward > 0.3f && glm::length(flat(position - checkpoint_)) < kStuckDistance;
  checkpoint_ = position;
  sinceCheckpoint_ = 0.0f;
  return noProgress;
}

void Autopilot::update() {
  if (!engaged(engine())) return;
  GameManager* manager = GameManager::instance.get();
  if (!manager || manager->gameOver() || !manager->gameplayPanel || !manager->gameplayPanel->activeInHierarchy()) return;
  GameObject* bull = manager->bull();
  const float dt = engine().time().deltaTime();
  // A stopped clock moves nothing, so no timer or stick input may change.
  if (!bull || dt <= 0.0f) return;

  const Vec3 position = bull->transform().position();
  sinceRetarget_ += dt;
  sincePlan_ += dt;
  // A lost target is replaced at once, without waiting for the interval.
  if (sinceRetarget_ >= retargetInterval || !target_ || !walking(*target_)) {
    chooseTarget(position);
    sinceRetarget_ = 0.0f;
  }
  GameObject* target = target_.get();
  if (!target || !walking(*target)) {
    drive(Vec3(0.0f));
    return;
  }

  const Vec3 aim = aimPoint(position, *target);
  Vec3 to = aim - position;
  // Both directions are flattened so that the angle is a pure turn about the vertical axis.
  to.y = 0.0f;
  Vec3 heading = bull->transform().forward();
  heading.y = 0.0f;
  const float error = signedAngle(heading, to, Vec3(0.0f, 1.0f, 0.0f));
  Vec3 input = steer(error, glm::length(to));

  const CharacterControl* control = manager->bullControl();
  const bool running = control && control->canRun;
  if (reversing_ > 0.0f) {
    // The stuck timer rests at zero meanwhile, so a full check period follows the reversing.
    reversing_ -= dt;
    // Backing off while turning towards the target frees the head from whatever held it.
    input = clampMagnitude(Vec3(error >= 0.0f ? 1.0f : -1.0f, -1.0f, 0.0f), 1.0f);
  } else if (!running) {
    // While the bull may not run, the checkpoint moves along with it; otherwise the standing time
    // would pass for being stuck.
    checkpoint_ = position;
    sinceCheckpoint_ = 0.0f;
  } else if (stuck(position, input.y, dt)) {
    reversing_ = kReverseTime;
  }
  drive(input);
}

}  // namespace hs
