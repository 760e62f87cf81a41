/*
 * Drives the sound manager and the settings panel through a GameFixture engine: tests load scenes
 * by name and step frames, then read the outcome from the preferences store, the audio system and
 * the count of clips played. SettingsFixture adds a hand-built panel and loads Splash first, so
 * that a sound manager exists to play its clicks. Stored values are read at the scene load or on
 * the first frame, so a test that needs them writes them before that point.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "menus/PrefKeys.h"
#include "menus/Settings.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioSystem.h"

namespace hs::test {
namespace {

TEST(SoundManager, FirstToWakeStaysAcrossScenesAndLaterCopiesRemoveThemselves) {
  GameFixture f;
  ASSERT_TRUE(f.engine().loadSceneNow("Splash"));
  SoundManager* first = SoundManager::instance.get();
  ASSERT_NE(first, nullptr);
  f.rt().frames(2);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(f.engine().loadSceneNow("Home"));
    f.rt().frames(2);
    EXPECT_EQ(SoundManager::instance.get(), first);
    EXPECT_EQ(f.engine().findObjectsOfType<SoundManager>().size(), 1u);
  }
  // The music started once and kept playing through the scene changes.
  EXPECT_EQ(f.played("music"), 1);
  EXPECT_TRUE(first->bgAudioSource->isPlaying());
}

TEST(SoundManager, VolumesComeFromTheStoreOrDefaultToOne) {
  GameFixture f;
  // Only the music key is written, so one scene load covers both a stored value and the default of
  // an absent one.
  f.rt().prefs->setFloat(keys::MusicVolume, 0.25f);
  ASSERT_TRUE(f.engine().loadSceneNow("Splash"));
  SoundManager* sm = SoundManager::instance.get();
  EXPECT_FLOAT_EQ(sm->bgAudioSource->volume(), 0.25f);
  EXPECT_FLOAT_EQ(sm->soundsAudioSource->volume(), 1.0f);
}

TEST(SoundManager, OneShotsOverlapAndAnEmptyClipPlaysNothing) {
  GameFixture f;
  ASSERT_TRUE(f.engine().loadSceneNow("Splash"));
  SoundManager* sm = SoundManager::instance.get();
  sm->PlayOneShotClip(sm->bullHitClip);
  sm->PlayOneShotClip(sm->bullHitClip);
  sm->PlayOneShotClip(nullptr);
  EXPECT_EQ(f.played("hit"), 2);
  // No frame runs between the calls, so both shots are still sounding here, and the null clip has
  // added to neither count.
  EXPECT_EQ(f.rt().audio->oneShotsSounding(sm->soundsAudioSource->sourceId()), 2);
}

// A settings panel on its own, with its five marks.
struct SettingsFixture : GameFixture {
  SettingsFixture() {
    engine().loadSceneNow("Splash");  // for the sound manager and its click
    panel = engine().createObject("Settings");
    for (const char* n : {"Low", "Medium", "High", "On", "Off"}) marks.push_back(engine().createObject(n, panel));
    // The marks may be assigned after the component is added because the first-run work waits for
    // the first frame, which each test runs itself.
    settings = panel->addComponent<Settings>();
    settings->lowQualityImage = marks[0];
    settings->mediumQualityImage = marks[1];
    settings->highQualityImage = marks[2];
    settings->soundOnSprite = marks[3];
    settings->soundOffSprite = marks[4];
  }
  // Joins the names of the active marks in the order of marks, each followed by a space, so
  // expected strings put the quality before the sound and end in a space.
  std::string shown() {
    std::string s;
    for (auto* m : marks)
      if (m->activeSelf()) s += m->name() + " ";
    return s;
  }
  GameObject* panel;
  std::vector<GameObject*> marks;
  Settings* settings;
};

TEST(Settings, FirstRunAppliesTheStoredQualityWithItsClickAndShowsTheSoundIcon) {
  struct Case {
    int stored;  // -1: absent
    int engineLevel;
    std::string shown;
    int clicks;
  };
  // Stored 3 and 1 become engine levels 2 and 0, one lower, and an absent key counts as medium. A
  // stored 7 matches no level: nothing clicks and all three quality marks stay active, as they
  // were created.
  for (const Case& c : {Case{3, 2, "High On ", 1}, Case{1, 0, "Low On ", 1}, Case{-1, 1, "Medium On ", 1},
                        Case{7, 2, "Low Medium High On ", 0}}) {
    SettingsFixture f;
    f.rt().prefs->setInt(keys::Sound, 1);
    if (c.stored >= 0) f.rt().prefs->setInt(keys::QualityLevel, c.stored);
    f.rt().frames(1);
    EXPECT_EQ(f.engine().qualityLevel(), c.engineLevel) << c.stored;
    EXPECT_EQ(f.shown(), c.shown) << c.stored;
    EXPECT_EQ(f.played("click"), c.clicks) << c.stored;
  }
}

TEST(Settings, QualityButtonsStoreShowAndClick) {
  SettingsFixture f;
  f.rt().frames(1);
  f.settings->SetLowQuality();
  EXPECT_EQ(f.rt().prefs->getInt(keys::QualityLevel), 1);
  EXPECT_EQ(f.engine().qualityLevel(), 0);
  f.settings->SetHighQuality();
  EXPECT_EQ(f.rt().prefs->getInt(keys::QualityLevel), 3);
  EXPECT_EQ(f.engine().qualityLevel(), 2);
  // Sound was never stored in this test, and an absent key shows as off.
  EXPECT_EQ(f.shown(), "High Off ");
  EXPECT_EQ(f.played("click"), 3);  // the first run's medium, then low and high
}

TEST(Settings, SoundToggleFlipsStoreMasterVolumeAndIconsWithoutAClick) {
  SettingsFixture f;
  f.rt().prefs->setInt(keys::Sound, 1);
  f.rt().frames(1);
  // The first frame has already clicked for the quality, so the toggles are measured against this
  // count and not against zero.
  int clicks = f.played("click");
  f.settings->SetSound();
  EXPECT_EQ(f.rt().prefs->getInt(keys::Sound), 0);
  EXPECT_FLOAT_EQ(f.rt().audio->masterVolume(), 0.0f);
  EXPECT_EQ(f.shown(), "Medium Off ");
  f.settings->SetSound();
  EXPECT_EQ(f.rt().prefs->getInt(keys::Sound), 1);
  EXPECT_FLOAT_EQ(f.rt().audio->masterVolume(), 1.0f);
  EXPECT_EQ(f.shown(), "Medium On ");
  EXPECT_EQ(f.played("click"), clicks);
  f.settings->Back();
  EXPECT_FALSE(f.panel->activeSelf());
}

}  // namespace
}  // namespace hs::test
