/*
 * Checks the backend that makes no sound but keeps time. Voices age only through update, end when
 * their clip's length has passed unless they loop, and stand still while paused. The record in
 * started() keeps its entries after the voices have ended.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

// 44100 samples in two channels are 22050 frames, which last 0.5 seconds at this rate. Counting
// samples as frames would give a full second.
ClipRef halfSecond() {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->sampleRate = 44100;
  clip->channels = 2;
  clip->samples.assign(44100, 0);  // 22050 stereo frames
  return clip;
}

TEST(SilentAudioBackend, VoiceEndsAfterItsLengthUnlessLooping) {
  SilentAudioBackend backend;
  const int once = backend.startVoice(halfSecond(), 1.0f, false);
  const int looping = backend.startVoice(halfSecond(), 1.0f, true);

  backend.update(0.25f);
  backend.update(0.2f);
  EXPECT_TRUE(backend.voiceActive(once));
  // 0.45 seconds have passed so far; this step reaches 0.5, where the voice ends.
  backend.update(0.05f);
  EXPECT_FALSE(backend.voiceActive(once));
  backend.update(60.0f);
  EXPECT_TRUE(backend.voiceActive(looping));

  ASSERT_EQ(backend.started().size(), 2u);
  EXPECT_EQ(backend.started()[1].clip, "tone");
  EXPECT_TRUE(backend.started()[1].loop);
}

TEST(SilentAudioBackend, PausedTimeStandsStill) {
  SilentAudioBackend backend;
  const int voice = backend.startVoice(halfSecond(), 1.0f, false);
  backend.setPaused(true);
  backend.update(10.0f);
  EXPECT_TRUE(backend.voiceActive(voice));
  EXPECT_DOUBLE_EQ(backend.time(), 0.0);

  // A voice started during a pause is held with the others, so both end after the same half
  // second.
  const int startedWhilePaused = backend.startVoice(halfSecond(), 1.0f, false);
  backend.setPaused(false);
  backend.update(0.5f);
  EXPECT_FALSE(backend.voiceActive(voice));
  EXPECT_FALSE(backend.voiceActive(startedWhilePaused));
  EXPECT_DOUBLE_EQ(backend.started()[1].startedAt, 0.0);
}

TEST(SilentAudioBackend, StoppedVoiceIdStaysStale) {
  SilentAudioBackend backend;
  const int first = backend.startVoice(halfSecond(), 1.0f, true);
  backend.stopVoice(first);
  const int second = backend.startVoice(halfSecond(), 1.0f, true);
  // The first voice is already gone, yet its id is not handed out again, so a caller that still
  // holds it cannot reach the new voice.
  EXPECT_NE(first, second);
  EXPECT_FALSE(backend.voiceActive(first));
  EXPECT_EQ(backend.startVoice(nullptr, 1.0f, false), -1);
}

}  // namespace
}  // namespace hs
