/*
 * Maps the game's sources onto backend voices, which it knows only by id. A source holds at most
 * one main voice and a list of one-shots; volume changes recompute the gain of the voices held,
 * and update() drops the ids of those that have ended. Methods that look up an unknown source do
 * nothing or return a neutral value, with a warning when there is a log.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/SilentAudioBackend.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <string>

namespace hs {

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, Log* log)
    : backend_(std::move(backend)), log_(log) {
  if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
}

AudioSystem::~AudioSystem() {
  // Runs while backend_ still exists, since members are destroyed only after this body.
  for (auto& [id, s] : sources_) {
    (void)id;
    if (s.mainVoice >= 0) backend_->stopVoice(s.mainVoice);
    for (const OneShot& o : s.oneShots) backend_->stopVoice(o.voice);
  }
}

AudioSystem::Source* AudioSystem::find(int source, const char* operation) {
  auto it = sources_.find(source);
  if (it != sources_.end()) return &it->second;
  if (log_) log_->warning("audio: " + std::string(operation) + " on unknown source " + std::to_string(source));
  return nullptr;
}

const AudioSystem::Source* AudioSystem::find(int source, const char* operation) const {
  // The cast only reuses the lookup above, which changes nothing in the object.
  return const_cast<AudioSystem*>(this)->find(source, operation);
}

int AudioSystem::createSource() {
  const int id = nextSource_++;
  sources_[id] = Source{};
  return id;
}

void AudioSystem::destroySource(int source) {
  if (!find(source, "destroySource")) return;
  // Must come before the erase: the voice ids go with the entry, and a looping voice would then
  // have nothing left to stop it.
  stop(source);
  sources_.erase(source);
}

void AudioSystem::setVolume(int source, float volume) {
  Source* s = find(source, "setVolume");
  if (!s) return;
  s->volume = clamp01(volume);
  applyGains(*s);
}

float AudioSystem::volume(int source) const {
  const Source* s = find(source, "volume");
  return s ? s->volume : 0.0f;
}

// Takes effect at the next play(); a voice already sounding is not told. The same holds for
// setLoop().
void AudioSystem::setClip(int source, ClipRef clip) {
  if (Source* s = find(source, "setClip")) s->clip = std::move(clip);
}

ClipRef AudioSystem::clip(int source) const {
  const Source* s = find(source, "clip");
  return s ? s->clip : ClipRef{};
}

void AudioSystem::setLoop(int source, bool loop) {
  if (Source* s = find(source, "setLoop")) s->loop = loop;
}

bool AudioSystem::loop(int source) const {
  const Source* s = find(source, "loop");
  return s && s->loop;
}

void AudioSystem::play(int source) {
  Source* s = find(source, "play");
  if (!s) return;
  if (s->mainVoice >= 0) backend_->stopVoice(s->mainVoice);
  // An empty clip or a lack of voices gives -1, which is also the mark for "no main voice", so the
  // result can be stored unchecked.
  s->mainVoice = backend_->startVoice(s->clip, master_ * s->volume, s->loop);
}

void AudioSystem::stop(int source) {
  Source* s = find(source, "stop");
  if (!s) return;
  if (s->mainVoice >= 0) backend_->stopVoice(s->mainVoice);
  s->mainVoice = -1;
  for (const OneShot& o : s->oneShots) backend_->stopVoice(o.voice);
  s->oneShots.clear();
}

bool AudioSystem::isPlaying(int source) const {
  const Source* s = find(source, "isPlaying");
  // The stored id can outlive its sound until the next clean-up, so the backend has the last word.
  return s && s->mainVoice >= 0 && backend_->voiceActive(s->mainVoice);
}

void AudioSystem::playOneShot(int source, const ClipRef& clip, float volumeScale) {
  Source* s = find(source, "playOneShot");
  if (!s || !clip) return;
  // Pruning here keeps the list short even when update() is not called between bursts.
  forgetEnded(*s);
  // The scale is kept with the voice so that applyGains() can rebuild the product later: master
  // 0.5, volume 0.8 and scale 1.5 give 0.6, and raising the master to 1 gives 1.2.
  const float scale = std::max(0.0f, volumeScale);
  const int voice = backend_->startVoice(clip, master_ * s->volume * scale, false);
  if (voice >= 0) s->oneShots.push_back({voice, scale});
}

int AudioSystem::oneShotsSounding(int source) const {
  const Source* s = find(source, "oneShotsSounding");
  if (!s) return 0;
  return static_cast<int>(std::count_if(s->oneShots.begin(), s->oneShots.end(),
                                        [&](const OneShot& o) { return backend_->voiceActive(o.voice); }));
}

void AudioSystem::setMasterVolume(float volume) {
  master_ = clamp01(volume);
  for (const auto& [id, s] : sources_) {
    (void)id;
    applyGains(s);
  }
}

void AudioSystem::setPaused(bool paused) {
  paused_ = paused;
  backend_->setPaused(paused);
}

void AudioSystem::update(float dt) {
  // The backend moves first, so voices it ends in this step are forgotten in the same call.
  backend_->update(dt);
  for (auto& [id, s] : sources_) {
    (void)id;
    forgetEnded(s);
  }
}

void AudioSystem::applyGains(const Source& s) {
  if (s.mainVoice >= 0) backend_->setVoiceGain(s.mainVoice, master_ * s.volume);
  for (const OneShot& o : s.oneShots) backend_->setVoiceGain(o.voice, master_ * s.volume * o.scale);
}

void AudioSystem::forgetEnded(Source& s) {
  // Dropping an ended id loses nothing, because ids are never reused and the voice cannot sound
  // again.
  if (s.mainVoice >= 0 && !backend_->voiceActive(s.mainVoice)) s.mainVoice = -1;
  std::erase_if(s.oneShots, [&](const OneShot& o) { return !backend_->voiceActive(o.voice); });
}

}  // namespace hs
