/*
 * Draws a weighted prize, turns the wheel to it, shows a copy of the winning segment and pays its
 * value in coins. SpinTheWheel stores the draw in winningItem and hands a copy to the AnimateSpin
 * routine, which sets NumbersToAdd and, when the wheel rests, invokes the onReward calls.
 * StartReward then animates winningItem, and ClaimReward stops that animation, removes the copy
 * and pays NumbersToAdd. A claim therefore depends on a spin having run first, as the amount is
 * not read from winningItem.
 */
#include "rewards/WheelManager.h"

#include <cmath>

#include "menus/CoinBalance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/log/NumberText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCopy.h"

namespace hs {

namespace {

// As a designer reads it: 45, 22.5, 337.5 (rounding noise of the rotation left out).
std::string angleText(float degrees) {
  float rounded = std::round(degrees * 1000.0f) / 1000.0f;
  // Negative zero compares equal to zero, so this swaps it for plain zero and keeps a minus sign
  // out of the text.
  if (rounded == 0.0f) rounded = 0.0f;
  return shortestText(rounded);
}

float zAngleOf(const Ref<GameObject>& o) { return o ? o->transform().localEulerAngles().z : 0.0f; }

// A UI picture's local position is its place in the parent rectangle; other objects use the
// transform's.
Vec3 localPositionOf(GameObject& o) {
  if (auto* rt = o.getComponent<RectTransform>()) return {rt->anchoredPosition, o.transform().localPosition().z};
  return o.transform().localPosition();
}
// With a RectTransform, x and y go to the anchored position and the transform keeps just z;
// writing them to both would give the place twice.
void setLocalPositionOf(GameObject& o, Vec3 p) {
  auto* rt = o.getComponent<RectTransform>();
  if (rt) rt->anchoredPosition = Vec2(p);
  o.transform().setLocalPosition(rt ? Vec3(0.0f, 0.0f, p.z) : p);
}

}  // namespace

void WheelManager::describe(Schema<WheelManager>& s) {
  s.field("numberOfSections", &WheelManager::numberOfSections);
  s.field("wheelItemPrefab", &WheelManager::wheelItemPrefab);
  s.field("wheelItems", &WheelManager::wheelItems);
  s.field("NumbersToAdd", &WheelManager::NumbersToAdd);
  s.field("spinDirection", &WheelManager::spinDirection);
  s.field("spinCurves", &WheelManager::spinCurves);
  s.field("minSpinTime", &WheelManager::minSpinTime);
  s.field("maxSpinTime", &WheelManager::maxSpinTime);
  s.field("itemSprites", &WheelManager::itemSprites);
  s.field("onReward", &WheelManager::onReward);
  s.field("rewardCurve", &WheelManager::rewardCurve);
  s.field("rewardEffectPrefab", &WheelManager::rewardEffectPrefab);
  s.field("rewardScale", &WheelManager::rewardScale);
  s.field("rewardScaleCurve", &WheelManager::rewardScaleCurve);
  s.op("SpinTheWheel", &WheelManager::SpinTheWheel);
  s.op("StartReward", &WheelManager::StartReward);
  s.op("ClaimReward", &WheelManager::ClaimReward);
  s.op("ResetRotation", &WheelManager::ResetRotation);
  s.op("SimulateTheWheel", &WheelManager::SimulateTheWheel);
}

GameObject* WheelManager::wheel() const { return gameObject().child(0); }

bool WheelManager::hasSegments() {
  if (!wheelItems.empty()) return true;
  if (!warnedEmpty_) engine().log().warning("WheelManager: the wheel has no segments; nothing to spin for");
  warnedEmpty_ = true;
  return false;
}

void WheelManager::SpinTheWheel() {
  if (!hasSegments()) return;
  PickWinningItem(nullptr);
  // The draw is in whole seconds with the upper bound excluded, so the defaults 3 and 4 give 3.
  // AnimateSpin relies on a whole number to make full turns.
  const float spinTime = static_cast<float>(engine().random("wheel").range(minSpinTime, maxSpinTime));
  (void)startRoutine(AnimateSpin(spinTime, winningItem));
}

// Takes a point between 0 and the sum of the chances and walks the segments until it is used up.
// With chances 1, 2, 1 and a draw of 2.5, the rest is 1.5 after the first and -0.5 after the
// second, so the second wins. The chances need not add up to 1.
void WheelManager::PickWinningItem(WheelResults* results) {
  if (!hasSegments()) return;
  float total = 0.0f;
  for (const WheelItem& item : wheelItems) total += item.dropChance;
  float r = engine().random("wheel").range(0.0f, total);
  // The last segment is the fallback should float rounding leave a small rest after the whole
  // walk.
  std::size_t winner = wheelItems.size() - 1;
  for (std::size_t i = 0; i < wheelItems.size(); ++i) {
    r -= wheelItems[i].dropChance;
    if (r <= 0.0f) {
      winner = i;
      break;
    }
  }
  winningItem = wheelItems[winner];
  if (results) results->itemsWon.push_back(winningItem);
}

Routine<> WheelManager::AnimateSpin(float spinTime, WheelItem item) {
  Log& log = engine().log();
  const std::string typeName = itemTypeName(item.itemType);
  if (typeName == "None") log.info("yeah its a none");
  NumbersToAdd = item.itemValue;
  const float target = zAngleOf(item.itemObject);
  log.info("Winning item: " + typeName + logValue(item.prefix) + std::to_string(item.itemValue) + logValue(item.affix) +
           "\nTarget angle: " + angleText(target));
  if (spinCurves.empty()) {
    log.warning("No spin animation curves defined! Creating and using an example curve...");
    // The example curve is kept in the list, so later spins find it and do not warn again.
    spinCurves.push_back(CreateSampleAnimation());
  }
  // Copied, because the routine is suspended between frames and a reference into the list would
  // dangle if the list changed.
  const AnimationCurve curve =
      spinCurves[static_cast<std::size_t>(engine().random("wheel").range(0, static_cast<int32_t>(spinCurves.size())))];
  if (wheelItems.empty()) co_return;  // the angles below divide by the number of segments
  const int32_t S = 360 / static_cast<int32_t>(wheelItems.size());
  const int32_t E = 2 * (S / 2);
  const float start = static_cast<float>(-S);
  const float turns = spinDirection == CounterClockwise ? -360.0f : 360.0f;
  // One full turn for each second, plus the way to the segment. With 6 segments S and E are both
  // 60; for 3 seconds clockwise and a target of 60, landing is 1080 and the angle runs from -60
  // towards -1140, which is -60 again after three turns: the target's angle undone.
  const float landing = spinTime * turns + target - static_cast<float>(E);
  float timer = 0.0f;
  while (timer < spinTime) {
    if (GameObject* w = wheel()) w->transform().setLocalEulerAngles({0.0f, 0.0f, start - landing * curve.evaluate(timer / spinTime)});
    timer += engine().time().deltaTime();
    co_await endOfFrame();
  }
  co_await seconds(1.0f);
  for (const OpBinding& call : onReward) call.invoke();
}

// The handle is kept so that ClaimReward can stop the animation halfway.
void WheelManager::StartReward() { rewardRoutine_ = startRoutine(AnimateReward(winningItem)); }

Routine<> WheelManager::AnimateReward(WheelItem item) {
  const float duration = 1.0f;
  float timer = 0.0f;
  // Done before the copy below is made, so the children already here, the wheel among them, are
  // hidden and the copy is not.
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) gameObject().child(i)->setActive(false);
  if (!item.itemObject) co_return;  // no segment drawn yet: no prize to show
  GameObject* display = copyUiTree(engine(), *item.itemObject, &gameObject());
  setLocalPositionOf(*display, Vec3(0.0f));
  display->transform().setLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
  display->transform().setLocalScale(Vec3(1.0f));
  display->setActive(true);
  rewardDisplay_ = display;
  Ref<GameObject> picture = display->child(0);
  const Vec3 P = picture ? localPositionOf(*picture) : Vec3(0.0f);
  const Vec3 K = picture ? picture->transform().localScale() : Vec3(1.0f);
  // Local copies: an example curve put in here leaves the component's own curve empty.
  AnimationCurve rise = rewardCurve;
  AnimationCurve grow = rewardScaleCurve;
  if (rise.keys().empty()) {
    engine().log().info("Creating an example curve to use for the reward...");
    rise = CreateSampleAnimation();
  }
  if (grow.keys().empty()) {
    engine().log().info("Creating an example curve to use for the reward scale...");
    grow = CreateSampleAnimation();
  }
  while (timer < duration && rewardDisplay_) {
    const float u = timer / duration;
    if (picture) {
      setLocalPositionOf(*picture, {0.0f, P.y * rise.evaluate(u), 0.0f});
      // The growth is added to the picture's own scale, not multiplied: scale 1 with rewardScale 2
      // ends near 3 on a curve that reaches 1.
      picture->transform().setLocalScale(K + Vec3(rewardScale * grow.evaluate(u)));
    }
    timer += engine().time().deltaTime();
    co_await endOfFrame();
  }
  if (rewardEffectPrefab && rewardDisplay_) (void)engine().instantiate(rewardEffectPrefab, rewardDisplay_.get());
  co_await nextFrame();
}

void WheelManager::ClaimReward() {
  // Stopped before the display is destroyed, so the routine cannot go on to place the reward
  // effect on it.
  if (rewardRoutine_) stopRoutine(rewardRoutine_);
  rewardRoutine_ = {};
  ResetRotation();
  if (rewardDisplay_) engine().destroy(rewardDisplay_.get());
  rewardDisplay_ = nullptr;
  changeCoins(engine().prefs(), NumbersToAdd);
}

// Puts the wheel at the angle where AnimateSpin starts, one segment back: -45 with 8 segments. The
// empty check guards the division.
void WheelManager::ResetRotation() {
  if (wheelItems.empty()) return;
  if (GameObject* w = wheel())
    w->transform().setLocalEulerAngles({0.0f, 0.0f, static_cast<float>(-(360 / static_cast<int32_t>(wheelItems.size())))});
}

AnimationCurve WheelManager::CreateSampleAnimation() { return AnimationCurve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f); }

void WheelManager::SimulateTheWheel(int32_t spins) {
  WheelResults results;
  for (int32_t i = 0; i < spins; ++i) PickWinningItem(&results);
  // Starts at 1, so draws of kind None get no line of their own, though the total below counts
  // them. Each simulated draw also overwrites winningItem.
  for (int32_t k = 1; k < kItemTypeCount; ++k) {
    const std::string name = itemTypeName(static_cast<ITEM_TYPES>(k));
    int32_t count = 0;
    for (const WheelItem& won : results.itemsWon)
      if (itemTypeName(won.itemType) == name) ++count;
    results.output += "Found " + name + " " + std::to_string(count) + " time(s).\n";
  }
  engine().log().info("Results from " + std::to_string(results.itemsWon.size()) + " won items:\n" + results.output);
}

}  // namespace hs
