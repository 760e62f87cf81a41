/*
 * Checks the SDL backend both with a device and without one, where it must still keep track of its
 * voices. The driver is chosen through SDL_AUDIODRIVER, which has to be set before a backend is
 * constructed. Only one backend can hold the device at a time, so the scopes and the order of
 * construction matter.
 */
#include "platform/audio/SdlAudioBackend.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hs {
namespace {

class SdlAudioBackendTest : public ::testing::Test {
protected:
  SdlAudioBackendTest() { log.setEcho(false); }
  Log log;
};

TEST_F(SdlAudioBackendTest, DummyDriverOpensOrDegradesAndPlays) {
  // The variable stays set for the whole process, so each test sets its own value.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    auto owned = std::make_unique<SdlAudioBackend>(log);
    SdlAudioBackend* backend = owned.get();
    // Either outcome is accepted, since not every SDL build has the dummy driver, but a failure to
    // open must leave exactly one line.
    EXPECT_EQ(log.lines().size(), backend->opened() ? 0u : 1u);

    AudioSystem audio(std::move(owned), &log);
    const int music = audio.createSource();
    const int sounds = audio.createSource();
    audio.setClip(music, synthesizeClip("music"));
    audio.setLoop(music, true);
    audio.play(music);
    const ClipRef click = synthesizeClip("click");
    for (int i = 0; i < 40; ++i) audio.playOneShot(sounds, click);  // more than there are channels
    // The flood of clicks must not take the channel the music is playing on.
    EXPECT_TRUE(audio.isPlaying(music));

    audio.setMasterVolume(0.0f);
    audio.setPaused(true);
    audio.playOneShot(sounds, synthesizeClip("fanfare"));
    audio.setPaused(false);
    audio.setMasterVolume(1.0f);
    audio.update(1.0f / 60.0f);
    EXPECT_TRUE(audio.isPlaying(music));
    audio.stop(music);
    EXPECT_FALSE(audio.isPlaying(music));
  }
  // The device is free again for the next owner.
  SdlAudioBackend again(log);
  // If the first backend opened, the log is still empty and this one must open too. If it failed,
  // its line is there and this one must fail as well.
  EXPECT_EQ(again.opened(), log.lines().empty());
}

TEST_F(SdlAudioBackendTest, UnusableDriverPlaysSilently) {
  setenv("SDL_AUDIODRIVER", "hs-no-such-driver", 1);
  SdlAudioBackend backend(log);
  EXPECT_FALSE(backend.opened());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  // Only the start is compared, because the reason in the brackets depends on SDL.
  EXPECT_EQ(log.lines()[0].text.rfind("audio: no sound device (", 0), 0u);

  const ClipRef hit = synthesizeClip("hit");
  const int voice = backend.startVoice(hit, 1.0f, false);
  ASSERT_GE(voice, 0);
  EXPECT_TRUE(backend.voiceActive(voice));
  // Without a device, voices still age by the time passed to update, so a sound ends when its
  // length is over.
  backend.update(hit->length());
  EXPECT_FALSE(backend.voiceActive(voice));
}

TEST_F(SdlAudioBackendTest, SecondBackendWhileTheDeviceIsTakenPlaysSilently) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioBackend first(log);
  // If the first backend holds no device, there is nothing for the second to find taken.
  if (!first.opened()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  SdlAudioBackend second(log);
  EXPECT_FALSE(second.opened());
  EXPECT_TRUE(log.contains("audio: the sound device is already in use; playing silently"));
}

}  // namespace
}  // namespace hs
