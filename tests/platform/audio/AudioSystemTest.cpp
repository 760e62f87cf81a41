/*
 * Runs AudioSystem over a SilentAudioBackend, which records the voices it starts and moves time
 * only in update, so lengths and gains can be checked without a device. The fixture gives the
 * backend to the system and keeps a plain pointer to it: tests act through the system and then
 * look at the voices underneath. A source has one main voice and may have several one-shots beside
 * it. A voice's gain is the product of its source's volume, the master volume and, for a one-shot,
 * the volume given in the call.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

// At 1000 samples a second, lengths become round sample counts: 0.5 seconds is 500 samples.
ClipRef makeClip(const char* name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = 1000;
  clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 100);
  return clip;
}

class AudioSystemTest : public ::testing::Test {
protected:
  AudioSystemTest() {
    auto backend = std::make_unique<SilentAudioBackend>();
    // Taken before the move, which leaves backend empty. The pointer stays valid for as long as
    // audio owns the backend.
    silent = backend.get();
    audio = std::make_unique<AudioSystem>(std::move(backend));
    music = audio->createSource();
    sounds = audio->createSource();
    audio->setClip(music, makeClip("music", 10.0f));
    audio->setLoop(music, true);
  }

  SilentAudioBackend* silent = nullptr;
  std::unique_ptr<AudioSystem> audio;
  int music = -1;
  int sounds = -1;
  ClipRef hit = makeClip("hit", 0.5f);
  ClipRef fanfare = makeClip("fanfare", 1.5f);
};

TEST_F(AudioSystemTest, OneShotsOverlapAndLeaveTheMainVoiceAlone) {
  audio->setClip(sounds, makeClip("count", 2.0f));
  audio->play(sounds);
  audio->playOneShot(sounds, fanfare);
  audio->update(0.25f);
  audio->playOneShot(sounds, hit);
  audio->playOneShot(sounds, hit);

  EXPECT_TRUE(audio->isPlaying(sounds));
  EXPECT_EQ(audio->oneShotsSounding(sounds), 3);
  // The main voice, the fanfare and two hits, in the order they were started, so index 3 is the
  // second hit.
  ASSERT_EQ(silent->started().size(), 4u);
  EXPECT_EQ(silent->started()[3].clip, "hit");
  EXPECT_DOUBLE_EQ(silent->started()[3].startedAt, 0.25);

  // The clock now stands at 0.75. The hits began at 0.25 and last 0.5, the fanfare runs to 1.5 and
  // the main voice to 2.0.
  audio->update(0.5f);  // both hits are over, the fanfare still sounds
  EXPECT_EQ(audio->oneShotsSounding(sounds), 1);
  EXPECT_TRUE(audio->isPlaying(sounds));
}

TEST_F(AudioSystemTest, PlayRestartsOnlyTheMainVoice) {
  audio->playOneShot(music, hit);
  audio->play(music);
  // The one-shot was started first, so the latest entry is the main voice.
  const int first = silent->started().back().voice;
  audio->play(music);
  EXPECT_FALSE(silent->voiceActive(first));
  EXPECT_EQ(silent->activeVoiceCount(), 2);  // the new main voice and the one-shot
  EXPECT_TRUE(silent->started().back().loop);
}

TEST_F(AudioSystemTest, MasterVolumeAppliesAtOnceToEverySoundingVoice) {
  audio->setVolume(sounds, 0.5f);
  audio->play(music);
  audio->playOneShot(sounds, fanfare, 0.8f);
  const int musicVoice = silent->started()[0].voice;
  const int fanfareVoice = silent->started()[1].voice;

  audio->setMasterVolume(0.0f);
  EXPECT_FLOAT_EQ(silent->voiceGain(musicVoice), 0.0f);
  EXPECT_FLOAT_EQ(silent->voiceGain(fanfareVoice), 0.0f);
  EXPECT_TRUE(audio->isPlaying(music));  // muted, not stopped

  // A shot fired while muted still becomes a voice, at gain 0. Raising the master later brings it
  // to its source's 0.5, so the system must keep each voice's own volume apart from the gain it
  // sends.
  audio->playOneShot(sounds, hit);
  EXPECT_FLOAT_EQ(silent->started().back().gain, 0.0f);

  audio->setMasterVolume(1.0f);
  EXPECT_FLOAT_EQ(silent->voiceGain(musicVoice), 1.0f);
  // 0.8 from the call times 0.5 from the source times a master of 1.
  EXPECT_FLOAT_EQ(silent->voiceGain(fanfareVoice), 0.4f);
  EXPECT_FLOAT_EQ(silent->voiceGain(silent->started().back().voice), 0.5f);
}

TEST_F(AudioSystemTest, SourceVolumeScalesItsOwnVoicesOnly) {
  audio->setMasterVolume(0.5f);
  audio->play(music);
  audio->playOneShot(sounds, fanfare, 0.5f);
  const int musicVoice = silent->started()[0].voice;
  const int fanfareVoice = silent->started()[1].voice;

  audio->setVolume(sounds, 0.2f);
  EXPECT_FLOAT_EQ(silent->voiceGain(fanfareVoice), 0.5f * 0.2f * 0.5f);
  EXPECT_FLOAT_EQ(silent->voiceGain(musicVoice), 0.5f);
  EXPECT_FLOAT_EQ(audio->volume(sounds), 0.2f);

  struct Case {
    float set;
    float stored;
  };
  // Volumes are held to the range 0 to 1 before they are stored: 2.0 is kept as 1.0, and the voice
  // then gets 0.5 * 1.0 because the master is still at 0.5.
  for (Case c : {Case{-1.0f, 0.0f}, Case{2.0f, 1.0f}, Case{0.75f, 0.75f}}) {
    audio->setVolume(music, c.set);
    EXPECT_FLOAT_EQ(audio->volume(music), c.stored) << c.set;
    EXPECT_FLOAT_EQ(silent->voiceGain(musicVoice), 0.5f * c.stored) << c.set;
  }
}

TEST_F(AudioSystemTest, EmptyClipPlaysNothing) {
  audio->playOneShot(sounds, nullptr);
  // A clip object without samples counts as empty just as a null one does; neither reaches the
  // backend.
  audio->playOneShot(sounds, std::make_shared<AudioClip>());
  audio->setClip(music, nullptr);
  audio->play(music);
  EXPECT_TRUE(silent->started().empty());
  EXPECT_FALSE(audio->isPlaying(music));
  EXPECT_EQ(audio->oneShotsSounding(sounds), 0);
}

TEST_F(AudioSystemTest, PauseHoldsEveryVoice) {
  audio->playOneShot(sounds, hit);
  audio->setPaused(true);
  // Ten times the length of the hit, yet none of it counts. After the pause the full 0.5 seconds
  // are still needed to end it.
  audio->update(5.0f);
  EXPECT_EQ(audio->oneShotsSounding(sounds), 1);
  audio->setPaused(false);
  audio->update(0.5f);
  EXPECT_EQ(audio->oneShotsSounding(sounds), 0);
}

TEST_F(AudioSystemTest, StopAndDestroySilenceTheSource) {
  audio->play(music);
  audio->playOneShot(music, hit);
  audio->playOneShot(sounds, hit);
  // Stopping ends the source's one-shots along with its main voice, and leaves other sources
  // alone.
  audio->stop(music);
  EXPECT_FALSE(audio->isPlaying(music));
  EXPECT_EQ(audio->oneShotsSounding(music), 0);
  EXPECT_EQ(audio->oneShotsSounding(sounds), 1);

  audio->destroySource(sounds);
  EXPECT_FALSE(audio->hasSource(sounds));
  EXPECT_EQ(silent->activeVoiceCount(), 0);
}

}  // namespace
}  // namespace hs
