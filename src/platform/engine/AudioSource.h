/*
 * Ties a component to one source in the AudioSystem, made on first need by ensureSource and
 * destroyed in onDestroy or else in the destructor. play hands over clip and loop, so a change to
 * either takes effect at the next play, while setVolume reaches an existing source at once.
 */
#pragma once
// A sound source on a scene object: a clip, a volume, looping, and one-shots that overlap.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class AudioSource : public Component {
public:
  static constexpr std::string_view kTypeName = "AudioSource";
  ClipRef clip;
  bool loop = false;
  bool playOnAwake = false;

  static void describe(Schema<AudioSource>& s) {
    s.field("clip", &AudioSource::clip);
    s.field("volume", &AudioSource::volume_);
    s.field("loop", &AudioSource::loop);
    s.field("playOnAwake", &AudioSource::playOnAwake);
  }
  ~AudioSource() override;

  void awake() override;
  void start() override;
  void onDestroy() override;

  float volume() const { return volume_; }
  void setVolume(float volume);
  void play();
  void stop();
  bool isPlaying() const;
  void playOneShot(const ClipRef& clip, float volumeScale = 1.0f);
  int sourceId() const { return source_; }

private:
  int ensureSource();
  float volume_ = 1.0f;
  // 0 stands for no source; stop, isPlaying and setVolume test it before they touch system_.
  int source_ = 0;
  class AudioSystem* system_ = nullptr;
};

}  // namespace hs
