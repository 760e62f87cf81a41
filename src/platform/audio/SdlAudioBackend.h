#pragma once
// Sound through SDL2_mixer: one mixer channel per voice. When no device can be opened the
// backend says so once in the log and carries on as a silent one, so a machine without sound
// runs the game exactly as one with it.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace hs {

class Log;

class SdlAudioBackend : public AudioBackend {
public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 32;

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
    std::vector<uint8_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* chunkFor(const ClipRef& clip);
  void forgetUnusedChunks();
  int channelOf(int voice) const;

  Log& log_;
  bool open_ = false;
  bool paused_ = false;
  SilentAudioBackend silent_;
  std::map<const AudioClip*, std::unique_ptr<Converted>> chunks_;
  std::vector<int> channelVoice_;  // the voice each mixer channel last started, -1 for none
  int nextVoice_ = 1;
};

}  // namespace hs
