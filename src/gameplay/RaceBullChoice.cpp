/*
 * Reads the stored bull index once on waking, shows only the model at that index and copies the
 * matching name to the runner.
 */
#include "gameplay/RaceBullChoice.h"

#include "gameplay/RaceController.h"
#include "menus/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

void RaceBullChoice::describe(Schema<RaceBullChoice>& s) {
  s.field("runner", &RaceBullChoice::runner);
  s.field("looks", &RaceBullChoice::looks);
  s.field("names", &RaceBullChoice::names);
}

void RaceBullChoice::awake() {
  chosen_ = engine().prefs().getInt(keys::CurrentVehicle, 0);
  // A bull this scene has no model for runs as the first one.
  if (chosen_ < 0 || chosen_ >= static_cast<int32_t>(looks.size())) chosen_ = 0;
  for (std::size_t i = 0; i < looks.size(); ++i)
    if (GameObject* look = looks[i].get()) look->setActive(static_cast<int32_t>(i) == chosen_);
  RaceController* rc = runner.get();
  // The index was checked against looks only: with three looks and two names, choice 2 shows its
  // model but leaves the runner's BullName unchanged.
  if (rc && chosen_ < static_cast<int32_t>(names.size())) rc->BullName = names[static_cast<std::size_t>(chosen_)];
}

}  // namespace hs
