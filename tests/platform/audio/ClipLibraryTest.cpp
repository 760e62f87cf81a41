#include "platform/audio/ClipLibrary.h"

#include "platform/audio/ClipSynth.h"
#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace hs {
namespace {

class ClipLibraryTest : public ::testing::Test {
protected:
  ClipLibraryTest() {
    log.setEcho(false);
    dataDir = std::filesystem::path(::testing::TempDir()) /
              ("hs_clips_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir / "clips");
  }
  ~ClipLibraryTest() override { std::filesystem::remove_all(dataDir); }

  Log log;
  std::filesystem::path dataDir;
};

TEST_F(ClipLibraryTest, WritesMissingClipsThenLoadsThemAll) {
  ClipLibrary library(log);
  EXPECT_TRUE(library.load(dataDir));
  EXPECT_EQ(library.clips().size(), synthClipNames().size());
  for (std::string_view name : synthClipNames()) {
    EXPECT_TRUE(std::filesystem::exists(dataDir / "clips" / (std::string(name) + ".wav"))) << name;
    ASSERT_TRUE(library.get(name)) << name;
    EXPECT_EQ(library.get(name)->samples, synthesizeClip(name)->samples) << name;
  }
  EXPECT_FALSE(library.get("kazoo"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ClipLibraryTest, DesignersFileWinsAndIsKept) {
  AudioClip own;
  own.sampleRate = 22050;
  own.samples.assign(2205, 500);
  ASSERT_TRUE(writeWav(dataDir / "clips" / "hit.wav", own, log));
  const auto written = std::filesystem::last_write_time(dataDir / "clips" / "hit.wav");

  ClipLibrary library(log);
  EXPECT_TRUE(library.load(dataDir));
  ASSERT_TRUE(library.get("hit"));
  EXPECT_EQ(library.get("hit")->name, "hit");
  EXPECT_FLOAT_EQ(library.get("hit")->length(), 0.1f);
  EXPECT_EQ(std::filesystem::last_write_time(dataDir / "clips" / "hit.wav"), written);
}

TEST_F(ClipLibraryTest, BrokenFileFallsBackToTheBuiltInSound) {
  {
    std::ofstream out(dataDir / "clips" / "coin.wav", std::ios::binary);
    const char bytes[] = "RIFF\x08\0\0\0WAVEjunk";
    out.write(bytes, sizeof bytes - 1);
  }
  ClipLibrary library(log);
  EXPECT_FALSE(library.load(dataDir));
  ASSERT_TRUE(library.get("coin"));
  EXPECT_EQ(library.get("coin")->samples, synthesizeClip("coin")->samples);
  EXPECT_TRUE(log.contains("audio: clip 'coin' refused: no format chunk"));
  EXPECT_TRUE(log.contains("audio: using the built-in 'coin'"));
  EXPECT_EQ(std::filesystem::file_size(dataDir / "clips" / "coin.wav"), 16u);
}

}  // namespace
}  // namespace hs
