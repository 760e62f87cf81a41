// The real game in a window without a display (SDL's offscreen driver, Mesa's software
// rasteriser): the menu and a mission frame are drawn, and the quality levels look different.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "DesktopGame.h"
#include "support/TempDir.h"

namespace hs::test {
namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

Picture readPng(const std::filesystem::path& file) {
  Picture p;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str())) return p;
  png.format = PNG_FORMAT_RGBA;
  p.width = static_cast<int>(png.width);
  p.height = static_cast<int>(png.height);
  p.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, p.rgba.data(), 0, nullptr)) p.rgba.clear();
  return p;
}

std::size_t distinctColours(const Picture& p) {
  std::set<uint32_t> colours;
  for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4)
    colours.insert(uint32_t(p.rgba[i]) << 16 | uint32_t(p.rgba[i + 1]) << 8 | p.rgba[i + 2]);
  return colours.size();
}

// The share of pixels that differ visibly (by more than 8 in a channel).
double differingShare(const Picture& a, const Picture& b) {
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 0.0;
  std::size_t differing = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 8) {
        ++differing;
        break;
      }
    }
  }
  return static_cast<double>(differing) / static_cast<double>(a.rgba.size() / 4);
}

Picture shoot(const TempDir& dir, const std::string& scene, int quality, float at, bool gles = false) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  GameOptions game;
  const char* root = std::getenv("HS_SOURCE_DIR");
  game.contentDir = std::filesystem::path(root ? root : ".") / "content";
  game.dataDir = dir.path() / "data";
  game.echoLog = false;
  DesktopOptions options;
  options.startScene = scene;
  options.quality = quality;
  options.screenshot = (dir.path() / (scene + std::to_string(quality) + (gles ? "es" : "") + ".png")).string();
  options.gles = gles;
  options.screenshotAt = at;
  options.hidden = true;
  EXPECT_EQ(runDesktop(std::move(game), options), 0);
  return readPng(options.screenshot);
}

TEST(Screenshots, MenuAndMissionAreDrawnAndQualityLevelsDiffer) {
  TempDir dir;
  Picture menu = shoot(dir, "Home", 1, 1.0f);
  ASSERT_EQ(menu.width, 1280);
  EXPECT_GT(distinctColours(menu), 20u);
  Picture low = shoot(dir, "GamePlay", 0, 1.0f);
  Picture high = shoot(dir, "GamePlay", 2, 1.0f);
  EXPECT_GT(distinctColours(low), 20u);
  EXPECT_GT(distinctColours(high), 20u);
  EXPECT_GT(differingShare(low, high), 0.02);
}

// The phone build renders through OpenGL ES 3.0: Mesa offers it here through EGL, so the same
// frames are drawn on such a context, shadows and multisampling included, and look as on the
// desktop's.
TEST(Screenshots, OpenGlEsDrawsTheSameMenuAndMission) {
  TempDir dir;
  for (auto [scene, quality] : {std::pair<std::string, int>{"Home", 1}, {"GamePlay", 2}}) {
    SCOPED_TRACE(scene);
    Picture es = shoot(dir, scene, quality, 1.0f, true);
    Picture core = shoot(dir, scene, quality, 1.0f, false);
    ASSERT_EQ(es.width, 1280);
    EXPECT_GT(distinctColours(es), 20u);
    EXPECT_LT(differingShare(es, core), 0.02);
  }
}

}  // namespace
}  // namespace hs::test
