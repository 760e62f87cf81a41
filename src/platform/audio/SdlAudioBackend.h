#pragma once
// Sound through SDL2_mixer's device, mixed by the game's own Mixer (SDL_mixer's channels add up
// with clipping; ours keeps music and effects under full scale). When no device can be opened the
// backend says so once in the log and carries on as a silent one, so a machine without sound
// runs the game exactly as one with it.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SilentAudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace hs {

class Log;

class SdlAudioBackend : public AudioBackend {
public:
  static constexpr int kRate = 44100;
  static constexpr int kVoices = 32;  // sounding at once at most

  explicit SdlAudioBackend(Log& log);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // False when playing silently.
  bool opened() const { return open_; }

  int startVoice(const ClipRef& clip, float gain, bool loop) override;
  void setVoiceGain(int voice, float gain) override;
  void stopVoice(int voice) override;
  bool voiceActive(int voice) const override;
  void setPaused(bool paused) override;
  void update(float dt) override;

private:
  struct Converted {
    ClipRef clip;  // held so its address cannot be reused by another clip while cached
    Mixer::Samples pcm;
  };

  Mixer::Samples samplesFor(const ClipRef& clip);
  void forgetUnusedClips();
  static void fill(void* self, uint8_t* stream, int bytes);

  Log& log_;
  bool open_ = false;
  SilentAudioBackend silent_;
  std::unique_ptr<Mixer> mixer_;
  std::map<const AudioClip*, Converted> converted_;
};

}  // namespace hs
