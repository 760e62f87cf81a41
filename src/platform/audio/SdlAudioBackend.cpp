#include "platform/audio/SdlAudioBackend.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace hs {

namespace {

// SDL_mixer's device and channels are process-wide: only one backend may own them.
bool deviceTaken = false;

int mixerVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(Log& log) : log_(log) {
  if (deviceTaken) {
    log_.warning("audio: the sound device is already in use; playing silently");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
    return;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    log_.warning(std::string("audio: no sound device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  channelVoice_.assign(kChannels, -1);
  deviceTaken = true;
  open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : chunks_) {
    (void)clip;
    Mix_FreeChunk(converted->chunk);
  }
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceTaken = false;
}

Mix_Chunk* SdlAudioBackend::chunkFor(const ClipRef& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second->chunk;
  forgetUnusedChunks();

  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format,
                        static_cast<Uint8>(channels), rate) < 0) {
    log_.warning("audio: cannot convert clip '" + logValue(clip->name) + "': " + SDL_GetError());
    return nullptr;
  }
  auto converted = std::make_unique<Converted>();
  converted->clip = clip;
  const std::size_t bytes = clip->samples.size() * sizeof(int16_t);
  converted->pcm.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(converted->pcm.data(), clip->samples.data(), bytes);
  cvt.buf = converted->pcm.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    log_.warning("audio: cannot convert clip '" + logValue(clip->name) + "': " + SDL_GetError());
    return nullptr;
  }
  const std::size_t length = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
  converted->pcm.resize(length);
  // The chunk borrows our buffer; freeing the chunk leaves the buffer to us.
  converted->chunk = Mix_QuickLoad_RAW(converted->pcm.data(), static_cast<Uint32>(length));
  if (!converted->chunk) {
    log_.warning("audio: cannot load clip '" + logValue(clip->name) + "': " + Mix_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = converted->chunk;
  chunks_[clip.get()] = std::move(converted);
  return chunk;
}

// A clip nobody else holds any more and no channel plays can go.
void SdlAudioBackend::forgetUnusedChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    const Converted& c = *it->second;
    bool playing = false;
    for (int ch = 0; ch < kChannels && !playing; ++ch) {
      playing = Mix_Playing(ch) && Mix_GetChunk(ch) == c.chunk;
    }
    if (c.clip.use_count() == 1 && !playing) {
      Mix_FreeChunk(c.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

int SdlAudioBackend::startVoice(const ClipRef& clip, float gain, bool loop) {
  if (!open_) return silent_.startVoice(clip, gain, loop);
  if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return -1;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return -1;
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kChannels) return -1;
  // Volume first, so the first mixed samples already have it; a voice started while paused
  // starts muted and paused, then takes its volume.
  Mix_Volume(channel, paused_ ? 0 : mixerVolume(gain));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    log_.warning("audio: cannot play clip '" + logValue(clip->name) + "': " + Mix_GetError());
    return -1;
  }
  if (paused_) {
    Mix_Pause(channel);
    Mix_Volume(channel, mixerVolume(gain));
  }
  const int voice = nextVoice_++;
  channelVoice_[channel] = voice;
  return voice;
}

int SdlAudioBackend::channelOf(int voice) const {
  if (voice < 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlAudioBackend::setVoiceGain(int voice, float gain) {
  if (!open_) return silent_.setVoiceGain(voice, gain);
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(gain));
}

void SdlAudioBackend::stopVoice(int voice) {
  if (!open_) return silent_.stopVoice(voice);
  const int channel = channelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_[channel] = -1;
}

bool SdlAudioBackend::voiceActive(int voice) const {
  if (!open_) return silent_.voiceActive(voice);
  const int channel = channelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::setPaused(bool paused) {
  if (!open_) return silent_.setPaused(paused);
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void SdlAudioBackend::update(float dt) {
  // The mixer runs on its own thread; only the silent stand-in keeps time here.
  if (!open_) silent_.update(dt);
}

}  // namespace hs
