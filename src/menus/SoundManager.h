#pragma once
// The game's single sound player. The first one to wake becomes the instance and survives scene
// changes; every later copy removes itself.

#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class SoundManager : public Component {
public:
  static constexpr std::string_view kTypeName = "SoundManager";

  Ref<AudioSource> bgAudioSource;
  Ref<AudioSource> soundsAudioSource;
  ClipRef buttonClickClip;
  ClipRef coinPickClip;
  std::vector<ClipRef> civilianDeadMale;
  ClipRef civilianDeadFemale;
  ClipRef levelCompleteClip;
  ClipRef coinsCounting;
  ClipRef bullHitClip;
  ClipRef purchaseClip;
  static Ref<SoundManager> instance;

  static void describe(Schema<SoundManager>& s);

  void awake() override;

  void PlayOneShotClip(const ClipRef& clip);
  void SetMusicFx(float volume);
  void SetSoundFx(float volume);

  // The click every button plays; nothing when no sound manager is alive.
  static void click();
};

}  // namespace hs
