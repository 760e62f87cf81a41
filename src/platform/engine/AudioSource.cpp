#include "platform/engine/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace hs {

AudioSource::~AudioSource() {
  if (system_ && source_) system_->destroySource(source_);
}

int AudioSource::ensureSource() {
  if (!source_) {
    system_ = &engine().audio();
    source_ = system_->createSource();
    system_->setVolume(source_, volume_);
  }
  return source_;
}

void AudioSource::awake() { ensureSource(); }

// Played at the first run rather than the wake: a copy that removes itself in its first frame
// (a second sound manager) never sounds at all.
void AudioSource::start() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDestroy() {
  if (system_ && source_) system_->destroySource(source_);
  source_ = 0;
  system_ = nullptr;
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (source_) system_->setVolume(source_, volume_);
}

void AudioSource::play() {
  int id = ensureSource();
  system_->setClip(id, clip);
  system_->setLoop(id, loop);
  system_->play(id);
}

void AudioSource::stop() {
  if (source_) system_->stop(source_);
}

bool AudioSource::isPlaying() const { return source_ && system_->isPlaying(source_); }

void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale) {
  if (!oneShot) return;
  system_ = &engine().audio();
  system_->playOneShot(ensureSource(), oneShot, volumeScale);
}

}  // namespace hs
