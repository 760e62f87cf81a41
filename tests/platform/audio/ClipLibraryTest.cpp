/*
 * Checks where ClipLibrary takes each clip from: a designer's file in the data folder wins over
 * the shipped one, and a clip that is missing or unreadable is replaced by a synthesised sound.
 * The fixture builds a folder tree for each test, with a full set of shipped clips and an empty
 * data/clips, and a test adds or removes files before it calls load. In these tests load returns
 * false once a sound had to be replaced, and the log tells of it.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/ClipSynth.h"
#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace hs {
namespace {

class ClipLibraryTest : public ::testing::Test {
protected:
  ClipLibraryTest() {
    log.setEcho(false);
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) /
        ("hs_clips_" + std::to_string(::getpid()) + "_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Process ids come round again, so a folder left by a run that was cut short could hold old
    // files.
    std::filesystem::remove_all(root);
    dataDir = root / "data";
    shipped = root / "shipped";
    std::filesystem::create_directories(dataDir / "clips");
    std::filesystem::create_directories(shipped);
    // The shipped files come from the same synthesiser the tests compare with, so a loaded clip
    // must match it sample for sample.
    for (std::string_view name : synthClipNames())
      writeWav(shipped / (std::string(name) + ".wav"), *synthesizeClip(name), log);
    root_ = root;
  }
  ~ClipLibraryTest() override { std::filesystem::remove_all(root_); }

  Log log;
  std::filesystem::path dataDir;
  std::filesystem::path shipped;
  std::filesystem::path root_;
};

TEST_F(ClipLibraryTest, ShippedClipsAreReadAndNothingIsWritten) {
  // The second round passes an empty path, which means no data folder; loading must succeed just
  // the same.
  for (const std::filesystem::path& data : {dataDir, std::filesystem::path()}) {
    ClipLibrary library(log);
    EXPECT_TRUE(library.load(data, shipped));
    EXPECT_EQ(library.clips().size(), synthClipNames().size());
    for (std::string_view name : synthClipNames()) {
      ASSERT_TRUE(library.get(name)) << name;
      EXPECT_EQ(library.get(name)->samples, synthesizeClip(name)->samples) << name;
    }
    EXPECT_FALSE(library.get("kazoo"));
  }
  // Looking for designers' files must not put copies of the shipped clips in their folder.
  EXPECT_TRUE(std::filesystem::is_empty(dataDir / "clips"));
  EXPECT_TRUE(log.lines().empty());
}

// The build renders them; a game moved away from its clips still has every sound.
TEST_F(ClipLibraryTest, MissingShippedClipsAreSynthesisedWithOneLine) {
  std::filesystem::remove(shipped / "coin.wav");
  std::filesystem::remove(shipped / "music.wav");
  ClipLibrary library(log);
  EXPECT_FALSE(library.load(dataDir, shipped));
  EXPECT_EQ(library.get("coin")->samples, synthesizeClip("coin")->samples);
  EXPECT_EQ(library.get("music")->samples, synthesizeClip("music")->samples);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "audio: 2 clips missing from '" + shipped.string() + "'; synthesised them");
}

// The folder the build renders into is the one the game reads.
TEST_F(ClipLibraryTest, TheBuildShipsEveryClip) {
  ClipLibrary library(log);
  // With no second argument, load reads the real shipped folder and not the fixture's. The empty
  // data path keeps designers' files out of the result.
  EXPECT_TRUE(library.load({}));
  for (std::string_view name : synthClipNames())
    EXPECT_TRUE(std::filesystem::exists(ClipLibrary::shippedFolder() / (std::string(name) + ".wav"))) << name;
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ClipLibraryTest, DesignersFileWinsAndIsKept) {
  AudioClip own;
  own.sampleRate = 22050;
  // 2205 samples at 22050 a second last 0.1 seconds, so the length shows below that this file was
  // used.
  own.samples.assign(2205, 500);
  ASSERT_TRUE(writeWav(dataDir / "clips" / "hit.wav", own, log));
  const auto written = std::filesystem::last_write_time(dataDir / "clips" / "hit.wav");

  ClipLibrary library(log);
  EXPECT_TRUE(library.load(dataDir, shipped));
  ASSERT_TRUE(library.get("hit"));
  // own was never given a name, so this one is set on loading.
  EXPECT_EQ(library.get("hit")->name, "hit");
  EXPECT_FLOAT_EQ(library.get("hit")->length(), 0.1f);
  EXPECT_EQ(std::filesystem::last_write_time(dataDir / "clips" / "hit.wav"), written);
}

TEST_F(ClipLibraryTest, BrokenDesignersFileFallsBackToTheBuiltInSound) {
  {
    // The inner block closes the stream, so the bytes are on disk before load reads them.
    std::ofstream out(dataDir / "clips" / "coin.wav", std::ios::binary);
    // The header says RIFF/WAVE, but the four bytes after it hold no format chunk. The text
    // contains zero bytes, so it is written by size, less the closing zero: 16 bytes, the size
    // checked at the end to show that the broken file was left alone.
    const char bytes[] = "RIFF\x08\0\0\0WAVEjunk";
    out.write(bytes, sizeof bytes - 1);
  }
  ClipLibrary library(log);
  EXPECT_FALSE(library.load(dataDir, shipped));
  ASSERT_TRUE(library.get("coin"));
  EXPECT_EQ(library.get("coin")->samples, synthesizeClip("coin")->samples);
  EXPECT_TRUE(log.contains("audio: clip 'coin' refused: no format chunk"));
  EXPECT_TRUE(log.contains("audio: using the built-in 'coin'"));
  EXPECT_EQ(std::filesystem::file_size(dataDir / "clips" / "coin.wav"), 16u);
}

}  // namespace
}  // namespace hs
