#pragma once
// What the audio system needs from a sound device: voices that play one clip each, at a gain,
// once or looping. Voice ids are never reused, so a stale id simply reads as inactive.

#include "platform/audio/AudioClip.h"

namespace hs {

class AudioBackend {
public:
  virtual ~AudioBackend() = default;

  // Returns the new voice's id, or -1 when nothing plays (empty clip, no free voice).
  virtual int startVoice(const ClipRef& clip, float gain, bool loop) = 0;
  virtual void setVoiceGain(int voice, float gain) = 0;
  virtual void stopVoice(int voice) = 0;
  virtual bool voiceActive(int voice) const = 0;
  // Pausing holds every voice where it is, including ones started while paused.
  virtual void setPaused(bool paused) = 0;
  virtual void update(float dt) = 0;
};

}  // namespace hs
