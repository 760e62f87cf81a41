/*
 * Draws a list of 2D commands through Dear ImGui's foreground draw list and its OpenGL 3 back-end,
 * without using any ImGui windows. init builds the fonts, context and back-end; render then turns
 * each command into vertices in list order and submits them in one go. Textures are known to
 * callers by integer handles, and pictures made at run time get handles of their own through a
 * second map keyed by address. Each entry point that needs ImGui makes this renderer's context
 * current first, because ImGui keeps the current context in a global. The GL context must be
 * current for init, render, shutdown and the texture calls.
 */
#include "desktop/UiRenderer.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "desktop/GlApi.h"
#include "desktop/ImageFill.h"
#include "desktop/RichText.h"
#include "desktop/TextLayout.h"
#include "platform/log/Log.h"

namespace hs {

namespace {

// Clamping comes first because a channel outside 0..255 would spill into its neighbours in the
// packed value. Halves round up: 0.5 gives 127.5 and so 128.
ImU32 packColour(Vec4 c) {
  const auto channel = [](float v) {
    return static_cast<ImU32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// A turned element is drawn upright and its vertices turned afterwards, about its rect's centre:
// shapes, pictures and glyphs alike, without a rotated variant of each drawing call.
template <class Draw>
void drawTurned(ImDrawList& list, const UiRectF& rect, float angle, Draw&& draw) {
  // Only vertices added after this index are turned, so earlier commands in the shared buffer stay
  // put. If draw adds nothing, the loop has nothing to do.
  const int first = list.VtxBuffer.Size;
  draw();
  if (angle == 0.0f) return;
  const float c = std::cos(angle), s = std::sin(angle);
  const ImVec2 centre(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
  for (int i = first; i < list.VtxBuffer.Size; ++i) {
    ImVec2& p = list.VtxBuffer[i].pos;
    const float x = p.x - centre.x, y = p.y - centre.y;
    // With y pointing down this turns clockwise: at a quarter turn a point to the right of the
    // centre moves below it.
    p = ImVec2(centre.x + c * x - s * y, centre.y + s * x + c * y);
  }
}

// Merges several lambdas into one visitor for std::visit. A new kind of command without its own
// lambda in render then fails to compile instead of being skipped.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

UiRenderer::UiRenderer(Log& log, std::string fontDirectory)
    : log_(log), fontDirectory_(std::move(fontDirectory)) {}

UiRenderer::~UiRenderer() { shutdown(); }

void UiRenderer::makeCurrent() const { ImGui::SetCurrentContext(context_); }

bool UiRenderer::init() {
  // Starting from a shutdown allows init to be called again. The old context has to go before load
  // clears the font atlas that it shares.
  shutdown();
  fonts_.load(log_, fontDirectory_);
  // A context given an atlas does not own it, so destroying the context leaves the fonts to
  // fonts_.
  context_ = ImGui::CreateContext(fonts_.atlas());
  makeCurrent();
  ImGuiIO& io = ImGui::GetIO();
  // Null names stop ImGui from writing its settings and log files into the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::GetStyle().AntiAliasedLines = true;
  ImGui::GetStyle().AntiAliasedFill = true;
  // On failure the context stays for shutdown to remove, and render draws nothing because it tests
  // backend_ as well. The version line must suit the kind of GL context, as it heads the
  // back-end's shaders.
  backend_ = ImGui_ImplOpenGL3_Init(glFlavour() == GlFlavour::Es30 ? "#version 300 es" : "#version 330 core");
  if (!backend_) {
    log_.error("UiRenderer: the OpenGL 3 back-end could not start; the UI is not drawn");
    return false;
  }
  return true;
}

void UiRenderer::shutdown() {
  if (context_ == nullptr) return;
  // The back-end keeps its data in the current ImGui context, so that context must be selected
  // here and destroyed only after the back-end has shut down.
  makeCurrent();
  for (const auto& [handle, texture] : textures_) glDeleteTextures(1, &texture);
  textures_.clear();
  // No GL deletes are needed for this map: its handles refer to textures in textures_, which have
  // just been deleted.
  pictureTextures_.clear();
  if (backend_) ImGui_ImplOpenGL3_Shutdown();
  backend_ = false;
  ImGui::DestroyContext(context_);
  context_ = nullptr;
}

// Returns 0 on failure, the value that callers treat as no texture. The size check runs before the
// byte count, so negative sizes never reach the conversion to std::size_t.
int UiRenderer::uploadTexture(int width, int height, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || width > kMaxTextureSize || height > kMaxTextureSize) {
    log_.error("UiRenderer: texture size " + std::to_string(width) + "x" + std::to_string(height) +
               " is out of range");
    return 0;
  }
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (rgba.size() != expected) {
    log_.error("UiRenderer: texture data is " + std::to_string(rgba.size()) + " bytes, expected " +
               std::to_string(expected));
    return 0;
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Unpack settings are global GL state. Other code may have left a row length that would make GL
  // read the tightly packed pixels wrongly.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without them the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  // The counter only moves forward here, so a stale handle finds nothing rather than someone
  // else's newer texture.
  const int handle = nextHandle_++;
  textures_[handle] = texture;
  return handle;
}

void UiRenderer::releaseTexture(int handle) {
  const auto found = textures_.find(handle);
  if (found == textures_.end()) {
    log_.warning("UiRenderer: texture " + std::to_string(handle) + " released twice or never made");
    return;
  }
  glDeleteTextures(1, &found->second);
  textures_.erase(found);
}

GLuint UiRenderer::textureFor(int handle) {
  const auto found = textures_.find(handle);
  if (found != textures_.end()) return found->second;
  // insert reports whether the handle is new to the set, which limits the warning to one per
  // handle instead of one per frame.
  if (warnedHandles_.insert(handle).second) {
    log_.warning("UiRenderer: image uses texture " + std::to_string(handle) + ", which does not exist");
  }
  return 0;
}

// Textures of pictures that are gone are deleted; the list's pictures get one on first sight.
// An entry whose picture expired may share its address with a new picture, so expiry is checked
// before a lookup by address.
void UiRenderer::preparePictureTextures(const UiDrawList& list) {
  for (auto it = pictureTextures_.begin(); it != pictureTextures_.end();) {
    if (it->second.picture.expired()) {
      if (it->second.handle != 0) releaseTexture(it->second.handle);
      it = pictureTextures_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& picture : list.pictures) {
    if (!picture || pictureTextures_.count(picture.get()) != 0) continue;
    const int handle = uploadTexture(picture->width, picture->height, picture->rgba);
    // A failed upload is stored as well, with handle 0. Its picture is then skipped quietly, not
    // uploaded and logged again on every frame.
    pictureTextures_.emplace(picture.get(), PictureTexture{picture, handle});
  }
}

// Gives 0 for a picture whose upload failed, and for one that an image points at without its being
// in the list's pictures.
GLuint UiRenderer::textureFor(const Picture* picture) {
  const auto found = pictureTextures_.find(picture);
  return found != pictureTextures_.end() && found->second.handle != 0 ? textureFor(found->second.handle) : 0;
}

void UiRenderer::render(const UiDrawList& list, int width, int height) {
  if (context_ == nullptr || !backend_ || width <= 0 || height <= 0) return;
  makeCurrent();
  // This has to come before the commands are visited, since drawing an image only looks its
  // texture up and never uploads it.
  preparePictureTextures(list);
  ImGuiIO& io = ImGui::GetIO();
  // Display size in pixels with a scale of 1 makes one ImGui unit one drawable pixel, as the
  // command list expects.
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  io.DeltaTime = 1.0f / 60.0f;  // ImGui animates nothing we use; any positive step will do
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList& drawList = *ImGui::GetForegroundDrawList();
  clipDepth_ = 0;
  for (const UiCommand& command : list.commands) {
    std::visit(Overloaded{
                   [&](const UiFilledRect& c) { drawTurned(drawList, c.rect, c.angle, [&] { drawRect(drawList, c); }); },
                   [&](const UiImage& c) { drawTurned(drawList, c.rect, c.angle, [&] { drawImage(drawList, c); }); },
                   [&](const UiText& c) { drawTurned(drawList, c.rect, c.angle, [&] { drawText(drawList, c); }); },
                   [&](const UiLine& c) { drawLine(drawList, c); },
                   [&](const UiCircle& c) { drawCircle(drawList, c); },
                   [&](const UiPushClip& c) {
                     // The last argument intersects the new rect with the current clip, so a
                     // nested clip can only shrink the area.
                     drawList.PushClipRect(ImVec2(c.rect.x, c.rect.y),
                                           ImVec2(c.rect.x + c.rect.width, c.rect.y + c.rect.height),
                                           true);
                     ++clipDepth_;
                   },
                   [&](const UiPopClip&) {
                     if (clipDepth_ == 0) return;  // an unmatched pop would remove ImGui's own
                     drawList.PopClipRect();
                     --clipDepth_;
                   },
               },
               command);
  }
  // Pushes that were never popped are undone here, so ImGui's clip stack is balanced before the
  // frame is closed.
  for (; clipDepth_ > 0; --clipDepth_) drawList.PopClipRect();
  ImGui::Render();
  // Draws into whichever framebuffer is bound at this point; render does not bind one itself.
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiRenderer::drawRect(ImDrawList& list, const UiFilledRect& c) {
  if (c.rect.width <= 0.0f || c.rect.height <= 0.0f) return;
  // Opposite corners may at most meet: a rect of 100 by 20 with a radius of 30 gets 10. A negative
  // radius becomes 0, a square corner.
  const float radius = std::min(c.cornerRadius, std::min(c.rect.width, c.rect.height) * 0.5f);
  list.AddRectFilled(ImVec2(c.rect.x, c.rect.y), ImVec2(c.rect.x + c.rect.width, c.rect.y + c.rect.height),
                     packColour(c.colour), std::max(radius, 0.0f), ImDrawFlags_RoundCornersAll);
}

void UiRenderer::drawImage(ImDrawList& list, const UiImage& c) {
  const std::vector<FillVertex> fan = imageFillFan(c);
  // Fewer than three vertices make no triangle, so there is nothing to draw.
  if (fan.size() < 3) return;
  GLuint texture = 0;
  if (c.picture) {
    texture = textureFor(c.picture);
    // A texture that was asked for but cannot be found hides the image. Only an image that names
    // none is drawn as a flat tint.
    if (texture == 0) return;
  } else if (c.texture != 0) {
    texture = textureFor(c.texture);
    if (texture == 0) return;
  }
  // Untextured images sample the atlas's white texel, so a flat colour fills the same shape.
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  if (texture != 0) list.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)));
  const ImU32 colour = packColour(c.tint);
  const int triangles = static_cast<int>(fan.size()) - 2;
  // PrimReserve needs the exact counts written below: a fan of 5 vertices has 3 triangles and 9
  // indices.
  list.PrimReserve(triangles * 3, static_cast<int>(fan.size()));
  // Read after the reserve, which may restart the numbering for a new vertex range, and before the
  // writes, which advance it.
  const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (const FillVertex& v : fan) {
    list.PrimWriteVtx(im(v.position), texture != 0 ? im(v.uv) : white, colour);
  }
  // All triangles share the first vertex: 5 vertices give (0,1,2), (0,2,3) and (0,3,4).
  for (int i = 0; i < triangles; ++i) {
    list.PrimWriteIdx(base);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
  }
  if (texture != 0) list.PopTextureID();
}

void UiRenderer::drawText(ImDrawList& list, const UiText& c) {
  if (c.text.empty() || c.pixelSize <= 0.0f) return;
  const std::vector<TextRun> runs =
      c.richText ? parseRichText(c.text, c.colour, c.bold)
                 : std::vector<TextRun>{{c.text, c.colour, c.bold}};
  const TextLayoutResult layout = layoutText(runs, fonts_, c.pixelSize, c.rect, c.hAlign, c.vAlign, c.wrap);
  const Vec2 origin{c.rect.x, c.rect.y};

  // Draws the whole layout once, moved by shift. An override replaces the colours set by tags but
  // is multiplied by each piece's alpha, so text at 0.5 with an effect at 0.5 gets an effect at
  // 0.25 and both fade together.
  const auto drawPieces = [&](Vec2 shift, const Vec4* override) {
    for (const PlacedText& piece : layout.pieces) {
      if (piece.font.font == nullptr) continue;
      Vec4 colour = override != nullptr ? *override : piece.colour;
      if (override != nullptr) colour.a *= piece.colour.a;
      list.AddText(piece.font.font, piece.font.size, im(origin + piece.offset + shift),
                   packColour(colour), piece.text.data(), piece.text.data() + piece.text.size());
    }
  };
  if (c.effect == UiTextEffect::Shadow) {
    drawPieces(c.effectDistance, &c.effectColour);
  } else if (c.effect == UiTextEffect::Outline) {
    // The outline is equally thick on all sides, so the larger distance counts: (1, -3) gives 3.
    // Eight shifted copies surround the text, which is drawn last and lies on top.
    const float t = std::max(std::abs(c.effectDistance.x), std::abs(c.effectDistance.y));
    const Vec2 offsets[8] = {{-t, 0}, {t, 0}, {0, -t}, {0, t}, {-t, -t}, {t, -t}, {-t, t}, {t, t}};
    for (Vec2 offset : offsets) drawPieces(offset, &c.effectColour);
  }
  drawPieces(Vec2(0.0f), nullptr);
}

void UiRenderer::drawLine(ImDrawList& list, const UiLine& c) {
  list.AddLine(im(c.from), im(c.to), packColour(c.colour), std::max(c.thickness, 0.0f));
}

void UiRenderer::drawCircle(ImDrawList& list, const UiCircle& c) {
  if (c.radius <= 0.0f) return;
  if (c.filled) {
    // A segment count of 0 lets ImGui choose one from the radius, so large circles stay round.
    list.AddCircleFilled(im(c.centre), c.radius, packColour(c.colour), 0);
  } else {
    list.AddCircle(im(c.centre), c.radius, packColour(c.colour), 0, std::max(c.thickness, 0.0f));
  }
}

// Uses the same parsing and layout as drawText, so the size matches what is drawn. With wrap on,
// the rect's width decides the line breaks and must be set. Before fonts are loaded the width is 0
// while the height still counts the lines.
Vec2 UiRenderer::measureText(const UiText& text) {
  if (context_ != nullptr) makeCurrent();
  const std::vector<TextRun> runs =
      text.richText ? parseRichText(text.text, text.colour, text.bold)
                    : std::vector<TextRun>{{text.text, text.colour, text.bold}};
  return layoutText(runs, fonts_, text.pixelSize, text.rect, text.hAlign, text.vAlign, text.wrap).size;
}

}  // namespace hs
