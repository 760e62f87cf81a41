// The real game in a window without a display (SDL's offscreen driver, Mesa's software
// rasteriser): the menu and a mission frame are drawn, and the quality levels look different.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "DesktopGame.h"
#include "PointerRouter.h"
#include "desktop/FrameFences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "support/TempDir.h"
#include "WindowedGame.h"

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

Picture shoot(const TempDir& dir, const std::string& scene, int quality, float at, bool gles = false,
              std::function<void(Engine&)> beforeFrame = {}, const std::string& tag = "") {
  GameOptions game = windowedTestGame(dir);
  DesktopOptions options;
  options.startScene = scene;
  options.quality = quality;
  options.screenshot = (dir.path() / (scene + std::to_string(quality) + (gles ? "es" : "") + tag + ".png")).string();
  options.beforeFrame = std::move(beforeFrame);
  options.gles = gles;
  options.screenshotAt = at;
  options.hidden = true;
  EXPECT_EQ(runDesktop(std::move(game), options), 0);
  return readPng(options.screenshot);
}

// At an unlimited frame rate the software rasteriser falls behind; the game waits for the frame
// two back, so no more than two frames are ever queued (each would hold its buffers).
TEST(WindowedGame, NoMoreThanTwoFramesAreInFlightAtAnUnlimitedFrameRate) {
  TempDir dir;
  GameOptions game = windowedTestGame(dir);
  DesktopOptions options;
  options.startScene = "GamePlay";
  options.quality = 1;
  options.fps = 0;
  options.hidden = true;
  int frames = 0, most = 0;
  options.presented = [&](int unfinished) {
    ++frames;
    most = std::max(most, unfinished);
  };
  options.stop = [&] { return frames >= 40; };
  EXPECT_EQ(runDesktop(std::move(game), options), 0);
  EXPECT_EQ(frames, 40);
  EXPECT_LE(most, FrameFences::kInFlight);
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

// The share of visibly differing pixels inside a box of the picture (x0, y0 to x1, y1).
double differingShareIn(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 0.0;
  std::size_t differing = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x, ++all) {
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) * 4;
      for (int c = 0; c < 3; ++c) {
        if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 8) {
          ++differing;
          break;
        }
      }
    }
  }
  return all ? static_cast<double>(differing) / static_cast<double>(all) : 0.0;
}

// Opens the showroom from the main menu as a player does and steps `next` bulls on.
std::function<void(Engine&)> showroomAt(int next) {
  return [next, frame = 0](Engine& engine) mutable {
    // The menu's promotion may open over the panels: closed as a player would, with "back".
    if (GameObject* promo = engine.findByPath("Canvas/RemoveAdsPromo"); promo && promo->activeInHierarchy())
      PointerRouter::pressBack(engine);
    std::vector<std::string> presses = {"Canvas/MainPanel/PlayButton", "Canvas/ModePanel/FreeModeButton"};
    for (int i = 0; i < next; ++i) presses.push_back("Canvas/BullSelectionPanel/NextButton");
    // One press every ten frames, from the twentieth: each panel is open when its button is pressed.
    if (frame >= 20 && frame % 10 == 0 && static_cast<std::size_t>((frame - 20) / 10) < presses.size()) {
      GameObject* o = engine.findByPath(presses[static_cast<std::size_t>((frame - 20) / 10)]);
      if (Button* b = o ? o->getComponent<Button>() : nullptr) b->press();
    }
    ++frame;
  };
}

// The distinct colours inside a box of the picture: flat UI shapes and their text have some
// hundreds, a lit and shaded model thousands.
std::size_t distinctColoursIn(const Picture& p, int x0, int y0, int x1, int y1) {
  std::set<uint32_t> colours;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
      colours.insert(uint32_t(p.rgba[i]) << 16 | uint32_t(p.rgba[i + 1]) << 8 | p.rgba[i + 2]);
    }
  }
  return colours.size();
}

// The showroom draws the shown bull in 3D on its stage, left of the panel's stat bars; stepping
// to the next bull swaps the model there.
TEST(Screenshots, ShowroomShowsTheSelectedBullInThreeDimensions) {
  TempDir dir;
  Picture first = shoot(dir, "Home", 1, 1.5f, false, showroomAt(0), "first");
  Picture second = shoot(dir, "Home", 1, 1.5f, false, showroomAt(1), "second");
  ASSERT_EQ(first.width, 1280);
  ASSERT_EQ(second.width, 1280);
  // The stage's box holds over twice the colours of the same-sized box of bars and buttons on
  // the right (about 700).
  EXPECT_GT(distinctColoursIn(first, 200, 200, 600, 520), 1500u);
  EXPECT_GT(distinctColoursIn(second, 200, 200, 600, 520), 1500u);
  EXPECT_GT(differingShareIn(first, second, 200, 200, 600, 520), 0.1);
}

}  // namespace
}  // namespace hs::test
