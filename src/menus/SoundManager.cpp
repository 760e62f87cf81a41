/*
 * Gives the game one shared sound player, reached through the static instance that awake() fills.
 * Music and effects have separate audio sources, so their volumes are set apart; clips played once
 * go through the effects source. Before awake() has run, click() finds no instance and stays
 * silent, so menu code can call it without a check.
 */
#include "menus/SoundManager.h"

#include "menus/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

Ref<SoundManager> SoundManager::instance;

void SoundManager::describe(Schema<SoundManager>& s) {
  s.field("bgAudioSource", &SoundManager::bgAudioSource);
  s.field("soundsAudioSource", &SoundManager::soundsAudioSource);
  s.field("buttonClickClip", &SoundManager::buttonClickClip);
  s.field("coinPickClip", &SoundManager::coinPickClip);
  s.field("civilianDeadMale", &SoundManager::civilianDeadMale);
  s.field("civilianDeadFemale", &SoundManager::civilianDeadFemale);
  s.field("levelCompleteClip", &SoundManager::levelCompleteClip);
  s.field("coinsCounting", &SoundManager::coinsCounting);
  s.field("bullHitClip", &SoundManager::bullHitClip);
  s.field("purchaseClip", &SoundManager::purchaseClip);
  s.op("SetMusicFx", &SoundManager::SetMusicFx);
  s.op("SetSoundFx", &SoundManager::SetSoundFx);
}

void SoundManager::awake() {
  if (!instance) {
    instance = this;
  } else {
    engine().destroy(&gameObject());
  }
  PreferencesStore& prefs = engine().prefs();
  // A volume that was never stored counts as 1, full volume. The two setters change only the audio
  // sources and write nothing back to the store.
  SetMusicFx(prefs.getFloat(keys::MusicVolume, 1.0f));
  SetSoundFx(prefs.getFloat(keys::SoundVolume, 1.0f));
  engine().keepAcrossScenes(gameObject());
}

// An unset clip or source means silence, so scenes may leave either out.
void SoundManager::PlayOneShotClip(const ClipRef& clip) {
  if (clip && soundsAudioSource) soundsAudioSource->playOneShot(clip);
}

void SoundManager::SetMusicFx(float volume) {
  if (bgAudioSource) bgAudioSource->setVolume(volume);
}

void SoundManager::SetSoundFx(float volume) {
  if (soundsAudioSource) soundsAudioSource->setVolume(volume);
}

void SoundManager::click() {
  if (SoundManager* sm = instance.get()) sm->PlayOneShotClip(sm->buttonClickClip);
}

}  // namespace hs
