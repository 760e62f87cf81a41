#pragma once
// The UI's fonts: DejaVu Sans, regular and bold, rasterised at a few sizes into one atlas.
// Text at any other size is drawn from the nearest larger rasterisation, scaled down, which
// stays sharper than scaling a small one up.

#include <array>
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace hs {

class Log;

struct FontChoice {
  ImFont* font = nullptr;
  float size = 0.0f;  // the pixel size to draw it at
};

class UiFonts {
public:
  static constexpr std::array<float, 6> kSizes{14.0f, 20.0f, 28.0f, 40.0f, 56.0f, 80.0f};
  static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";

  UiFonts();
  ~UiFonts();
  UiFonts(const UiFonts&) = delete;
  UiFonts& operator=(const UiFonts&) = delete;

  // Loads DejaVuSans.ttf and DejaVuSans-Bold.ttf from `directory`. A missing file costs one
  // warning and falls back to the regular face, or to ImGui's built-in font.
  void load(Log& log, const std::string& directory);
  FontChoice pick(float pixelSize, bool bold) const;
  ImFontAtlas* atlas() const { return atlas_; }
  bool usingFallback() const { return fallback_; }

private:
  ImFontAtlas* atlas_ = nullptr;
  std::array<ImFont*, kSizes.size()> regular_{};
  std::array<ImFont*, kSizes.size()> bold_{};
  bool fallback_ = false;
};

}  // namespace hs
