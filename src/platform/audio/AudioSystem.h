#pragma once
// The game's sound: sources with a volume, a main clip that play() (re)starts, and one-shots
// that overlap freely on top of it. A master volume scales everything at once, music included.
//
// Effective gain of a voice = master volume x source volume x one-shot scale; changing either
// volume re-applies to voices already sounding.

#include "platform/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <vector>

namespace hs {

class Log;

class AudioSystem {
public:
  // With a null backend the system plays silently (a SilentAudioBackend is made for it).
  // The log, when given, hears about calls on sources that do not exist.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend, Log* log = nullptr);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& backend() { return *backend_; }

  int createSource();
  // Stops everything the source is playing.
  void destroySource(int source);
  bool hasSource(int source) const { return sources_.count(source) != 0; }

  // Volumes are clamped to 0..1.
  void setVolume(int source, float volume);
  float volume(int source) const;
  void setClip(int source, ClipRef clip);
  ClipRef clip(int source) const;
  void setLoop(int source, bool loop);
  bool loop(int source) const;

  // Restarts the source's main voice with its clip; an empty clip only stops it.
  void play(int source);
  // Silences the source: its main voice and its one-shots.
  void stop(int source);
  // Whether the main voice sounds; one-shots do not count.
  bool isPlaying(int source) const;
  // One-shots never cut one another nor the main voice. The scale is not clamped above 1
  // (a loud one-shot is allowed), only at 0 below.
  void playOneShot(int source, const ClipRef& clip, float volumeScale = 1.0f);
  int oneShotsSounding(int source) const;

  void setMasterVolume(float volume);
  float masterVolume() const { return master_; }

  // Window focus lost or app in the background.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  void update(float dt);

private:
  struct OneShot {
    int voice;
    float scale;
  };
  struct Source {
    float volume = 1.0f;
    ClipRef clip;
    bool loop = false;
    int mainVoice = -1;
    std::vector<OneShot> oneShots;
  };

  Source* find(int source, const char* operation);
  const Source* find(int source, const char* operation) const;
  void applyGains(const Source& s);
  void forgetEnded(Source& s);

  std::unique_ptr<AudioBackend> backend_;
  Log* log_;
  std::map<int, Source> sources_;
  float master_ = 1.0f;
  bool paused_ = false;
  int nextSource_ = 1;
};

}  // namespace hs
