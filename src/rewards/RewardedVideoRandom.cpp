/*
 * Turns contact with a named object into a number kept in RewardedInt, which both controls read
 * later. start() has to find the player among the listed runners before OnTapFun can set a speed,
 * and boostReady_ stays false until a contact matches the pickup table. CallBackEnd does not look
 * at that flag: it works from whatever RewardedInt holds, the scene's own value included.
 */
#include "rewards/RewardedVideoRandom.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "gameplay/RaceController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/world/Collision.h"

namespace hs {

namespace {

constexpr std::array<std::pair<std::string_view, int32_t>, 4> kPickups{
    {{"2reward", 5}, {"3reward", 10}, {"4reward", 15}, {"5reward", 20}}};

// Multiplies in 64 bits and clamps, so a large stored value stops at the 32-bit limit:
// 1,000,000,000 times 5 gives 2,147,483,647 and does not wrap.
int32_t saturatingProduct(int32_t a, int32_t b) {
  const int64_t p = static_cast<int64_t>(a) * b;
  return static_cast<int32_t>(std::clamp<int64_t>(p, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void RewardedVideoRandom::describe(Schema<RewardedVideoRandom>& s) {
  s.field("RewardedInt", &RewardedVideoRandom::RewardedInt);
  s.field("PrefsString", &RewardedVideoRandom::PrefsString);
  s.field("Rccontroler", &RewardedVideoRandom::Rccontroler);
  s.field("boostButton", &RewardedVideoRandom::boostButton);
  s.op("OnTapFun", &RewardedVideoRandom::OnTapFun);
  s.op("CallBackEnd", &RewardedVideoRandom::CallBackEnd);
}

bool RewardedVideoRandom::pickupValue(std::string_view name, int32_t& value) {
  for (const auto& [pickup, v] : kPickups) {
    if (pickup == name) {
      value = v;
      return true;
    }
  }
  return false;
}

void RewardedVideoRandom::start() {
  // When several runners are marked as the player, the last one in the list is kept.
  for (const auto& runner : Rccontroler)
    if (RaceController* rc = runner.get(); rc && rc->ItsAPlayer) PlayerController = rc;
  offerBoost();
}

void RewardedVideoRandom::onTriggerEnter(const TriggerContact& contact) {
  // pickupValue writes RewardedInt only on a match, so touching another object changes neither the
  // value nor the readiness.
  if (!contact.otherObject || !pickupValue(contact.otherObject->name(), RewardedInt)) return;
  boostReady_ = true;
  offerBoost();
}

void RewardedVideoRandom::offerBoost() {
  if (Button* b = boostButton.get()) b->interactable = boostReady_;
}

void RewardedVideoRandom::OnTapFun() {
  engine().log().info("ontapfun");
  if (!boostReady_) return;
  RaceController* player = PlayerController.get();
  if (!player) {
    engine().log().warning("RewardedVideoRandom on '" + logValue(gameObject().name()) + "': no player runner to boost");
    return;
  }
  player->Speed = static_cast<float>(RewardedInt);
}

void RewardedVideoRandom::CallBackEnd() {
  if (PrefsString.empty()) {
    engine().log().warning("RewardedVideoRandom on '" + logValue(gameObject().name()) + "': no key to multiply");
    return;
  }
  const int32_t k = RewardedInt;
  // A value outside 2 to 5 leaves the stored integer untouched.
  if (k < 2 || k > 5) return;
  PreferencesStore& prefs = engine().prefs();
  prefs.setInt(PrefsString, saturatingProduct(prefs.getInt(PrefsString, 0), k));
}

}  // namespace hs
