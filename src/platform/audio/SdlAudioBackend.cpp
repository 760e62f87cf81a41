/*
 * Opens the one SDL audio device, or falls back to a simulated backend, and sends every voice call
 * to whichever of the two the constructor settled on. Starting a voice converts the clip to the
 * device's rate and channel layout, caches the result and hands the mixer a shared pointer to it.
 * The device's thread then pulls mixed frames through the hooked callback. The two threads meet in
 * the mixer, which must exist before the hook is set and outlive it.
 */
#include "platform/audio/SdlAudioBackend.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace hs {

namespace {

// SDL_mixer's device is process-wide: only one backend may own it.
bool deviceTaken = false;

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
  // 1024 frames at 44100 Hz is about 23 ms of sound per callback. From here on a failure must also
  // give back the subsystem started above.
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    log_.warning(std::string("audio: no sound device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may take another rate or layout (the clips are converted to it), never another
  // sample format.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) {
    log_.warning("audio: the sound device does not take 16-bit samples; playing silently");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Built from the rate and layout the device reported, not those requested, and before the hook,
  // since the callback may run as soon as it is set.
  mixer_ = std::make_unique<Mixer>(rate, channels, kVoices);
  // The whole mix is ours: SDL_mixer's own channels stay unused.
  Mix_HookMusic(&SdlAudioBackend::fill, mixer_.get());
  // Set last, so a constructor that gave up leaves both flags alone and its destructor releases
  // nothing.
  deviceTaken = true;
  open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  // Unhooking comes first: the mixer is freed only after this body ends, when no callback can
  // reach it.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceTaken = false;
}

// Runs on the device's thread. With two channels a frame is 4 bytes, so a 4096-byte request
// becomes 1024 frames.
void SdlAudioBackend::fill(void* mixer, uint8_t* stream, int bytes) {
  auto* m = static_cast<Mixer*>(mixer);
  const auto frameBytes = static_cast<std::size_t>(m->channels()) * sizeof(int16_t);
  const std::size_t frames = bytes > 0 ? static_cast<std::size_t>(bytes) / frameBytes : 0;
  // The stream is only byte-aligned; mix on the side and copy.
  thread_local std::vector<int16_t> buffer;
  buffer.resize(frames * static_cast<std::size_t>(m->channels()));
  m->mix(buffer.data(), frames);
  std::memcpy(stream, buffer.data(), buffer.size() * sizeof(int16_t));
}

Mixer::Samples SdlAudioBackend::samplesFor(const ClipRef& clip) {
  auto it = converted_.find(clip.get());
  if (it != converted_.end()) return it->second.pcm;
  forgetUnusedClips();

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, AUDIO_S16SYS,
                        static_cast<Uint8>(mixer_->channels()), mixer_->rate()) < 0) {
    log_.warning("audio: cannot convert clip '" + logValue(clip->name) + "': " + SDL_GetError());
    return nullptr;
  }
  const std::size_t bytes = clip->samples.size() * sizeof(int16_t);
  // SDL converts in place, so the buffer must have room for `len_mult` times the input.
  std::vector<uint8_t> work(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(work.data(), clip->samples.data(), bytes);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    log_.warning("audio: cannot convert clip '" + logValue(clip->name) + "': " + SDL_GetError());
    return nullptr;
  }
  const std::size_t length = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
  auto pcm = std::make_shared<std::vector<int16_t>>(length / sizeof(int16_t));
  std::memcpy(pcm->data(), work.data(), pcm->size() * sizeof(int16_t));
  // Stored even when no conversion was needed, so later starts share one copy; a failure stores
  // nothing and is tried again.
  converted_[clip.get()] = Converted{clip, pcm};
  return pcm;
}

// A clip nobody else holds any more and no voice plays can go.
void SdlAudioBackend::forgetUnusedClips() {
  std::erase_if(converted_, [](const auto& entry) {
    // A count of 1 is the map's own reference.
    return entry.second.clip.use_count() == 1 && entry.second.pcm.use_count() == 1;
  });
}

int SdlAudioBackend::startVoice(const ClipRef& clip, float gain, bool loop) {
  if (!open_) return silent_.startVoice(clip, gain, loop);
  if (!clip || clip->frames() == 0 || clip->sampleRate <= 0 || clip->channels <= 0) return -1;
  Mixer::Samples pcm = samplesFor(clip);
  return pcm ? mixer_->start(std::move(pcm), gain, loop) : -1;
}

void SdlAudioBackend::setVoiceGain(int voice, float gain) {
  if (!open_) return silent_.setVoiceGain(voice, gain);
  mixer_->setGain(voice, gain);
}

void SdlAudioBackend::stopVoice(int voice) {
  if (!open_) return silent_.stopVoice(voice);
  mixer_->stop(voice);
}

bool SdlAudioBackend::voiceActive(int voice) const {
  if (!open_) return silent_.voiceActive(voice);
  return mixer_->active(voice);
}

void SdlAudioBackend::setPaused(bool paused) {
  if (!open_) return silent_.setPaused(paused);
  mixer_->setPaused(paused);
}

void SdlAudioBackend::update(float dt) {
  // The mixer runs on the device's thread; only the silent stand-in keeps time here.
  if (!open_) silent_.update(dt);
}

}  // namespace hs
