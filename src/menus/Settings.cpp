/*
 * Applies the quality and sound choices to the engine, the store and the marks on the panel
 * together. The three quality setters all go through selectQuality(), and start() uses them too,
 * so a restored choice takes the same path as a press.
 */
#include "menus/Settings.h"

#include "menus/PrefKeys.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

namespace {
void show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void Settings::describe(Schema<Settings>& s) {
  s.field("lowQualityImage", &Settings::lowQualityImage);
  s.field("mediumQualityImage", &Settings::mediumQualityImage);
  s.field("highQualityImage", &Settings::highQualityImage);
  s.field("soundOnSprite", &Settings::soundOnSprite);
  s.field("soundOffSprite", &Settings::soundOffSprite);
  s.op("SetLowQuality", &Settings::SetLowQuality);
  s.op("SetMediumQuality", &Settings::SetMediumQuality);
  s.op("SetHighQuality", &Settings::SetHighQuality);
  s.op("SetSound", &Settings::SetSound);
  s.op("Back", &Settings::Back);
}

void Settings::start() {
  switch (engine().prefs().getInt(keys::QualityLevel, 2)) {
    case 3: SetHighQuality(); break;
    case 2: SetMediumQuality(); break;
    case 1: SetLowQuality(); break;
    default: break;  // anything else leaves the engine and the marks as they are
  }
  // Sets the marks only; the master volume is left as it is. A missing key counts as off.
  showSound(engine().prefs().getInt(keys::Sound, 0) != 0);
}

// The marks are compared with the chosen one by pointer, so showing one hides the others. The
// stored number is one above the engine's level: high is stored as 3 and sets level 2.
void Settings::selectQuality(int stored, int engineLevel, GameObject* shown) {
  show(lowQualityImage, lowQualityImage.get() == shown);
  show(mediumQualityImage, mediumQualityImage.get() == shown);
  show(highQualityImage, highQualityImage.get() == shown);
  engine().prefs().setInt(keys::QualityLevel, stored);
  engine().setQualityLevel(engineLevel);
  SoundManager::click();
}

void Settings::SetLowQuality() { selectQuality(1, 0, lowQualityImage.get()); }
void Settings::SetMediumQuality() { selectQuality(2, 1, mediumQualityImage.get()); }
void Settings::SetHighQuality() { selectQuality(3, 2, highQualityImage.get()); }

void Settings::SetSound() {
  // Flips between 0 and 1: a stored 1 gives 0, and a stored 0 or a missing key gives 1. The result
  // also serves directly as the master volume.
  int v = 1 - engine().prefs().getInt(keys::Sound, 0);
  engine().prefs().setInt(keys::Sound, v);
  engine().audio().setMasterVolume(static_cast<float>(v));
  showSound(v != 0);
}

void Settings::showSound(bool on) {
  show(soundOnSprite, on);
  show(soundOffSprite, !on);
}

void Settings::Back() { gameObject().setActive(false); }

}  // namespace hs
