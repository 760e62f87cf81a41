#pragma once
// Draws a UiDrawList over the frame, through Dear ImGui's draw lists and its OpenGL 3 back-end.
// ImGui is only the tessellator and font atlas here: no ImGui windows or widgets. Its context
// belongs to this object, so several renderers (one per test) never share state.
// Needs the window's GL context to be current for its whole life.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "desktop/GlApi.h"
#include "desktop/UiDrawList.h"
#include "desktop/UiFonts.h"

struct ImGuiContext;
struct ImDrawList;

namespace hs {

class Log;

class UiRenderer {
public:
  static constexpr int kMaxTextureSize = 8192;

  explicit UiRenderer(Log& log, std::string fontDirectory = UiFonts::kDefaultDirectory);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool init();
  void shutdown();

  // `rgba` holds width * height * 4 bytes, rows from the top. Returns a handle for UiImage, or
  // 0 (with a log line) when the size or the data do not fit.
  int uploadTexture(int width, int height, std::span<const std::uint8_t> rgba);
  void releaseTexture(int handle);

  // Draws into the currently bound framebuffer, `width` x `height` pixels.
  void render(const UiDrawList& list, int width, int height);

  // The laid-out size of a text with its tags applied, for callers that fit boxes to text.
  Vec2 measureText(const UiText& text);
  bool usingFallbackFont() const { return fonts_.usingFallback(); }
  // What text is measured with before it is placed (a box that grows with its text).
  const UiFonts& fonts() const { return fonts_; }

private:
  void drawRect(ImDrawList& list, const UiFilledRect& command);
  void drawImage(ImDrawList& list, const UiImage& command);
  void drawText(ImDrawList& list, const UiText& command);
  void drawLine(ImDrawList& list, const UiLine& command);
  void drawCircle(ImDrawList& list, const UiCircle& command);
  GLuint textureFor(int handle);
  GLuint textureFor(const Picture* picture);
  void preparePictureTextures(const UiDrawList& list);
  void makeCurrent() const;

  Log& log_;
  std::string fontDirectory_;
  UiFonts fonts_;
  ImGuiContext* context_ = nullptr;
  bool backend_ = false;
  int nextHandle_ = 1;
  std::unordered_map<int, GLuint> textures_;
  std::unordered_set<int> warnedHandles_;
  int clipDepth_ = 0;
  // Runtime pictures: one texture each, made on first sight, deleted once the picture is gone.
  struct PictureTexture {
    std::weak_ptr<const Picture> picture;
    int handle = 0;
  };
  std::unordered_map<const Picture*, PictureTexture> pictureTextures_;
};

}  // namespace hs
