#pragma once
// A frame's 2D overlay as a plain list of commands, drawn in order over the 3D scene.
// Coordinates are drawable pixels with the origin at the top-left and y growing downwards.
// Colours are sRGB with straight alpha, each channel 0..1.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/image/Picture.h"
#include "platform/math/Math.h"

namespace hs {

struct UiRectF {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

struct UiFilledRect {
  UiRectF rect;
  Vec4 colour{1.0f};
  float cornerRadius = 0.0f;
  float angle = 0.0f;  // radians, clockwise on screen, about the rect's centre
};

enum class UiFillMethod { Horizontal, Vertical, Radial360 };
// Where the filled part starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any
// of the four edges' midpoints.
enum class UiFillOrigin { Left, Right, Bottom, Top };

struct UiImage {
  UiRectF rect;
  int texture = 0;  // from UiRenderer::uploadTexture; 0 draws the tint as a flat colour
  Vec2 uvMin{0.0f, 0.0f};
  Vec2 uvMax{1.0f, 1.0f};
  Vec4 tint{1.0f};
  float fillAmount = 1.0f;
  UiFillMethod fillMethod = UiFillMethod::Horizontal;
  UiFillOrigin fillOrigin = UiFillOrigin::Left;
  bool clockwise = true;  // Radial360 only
  float angle = 0.0f;     // radians, clockwise on screen, about the rect's centre
  // Pixels made at run time (a downloaded icon), kept alive by the list (UiDrawList::keep); the
  // renderer keeps a texture per picture while the picture lives. Takes the place of `texture`.
  const Picture* picture = nullptr;
};

enum class UiHAlign { Left, Centre, Right };
enum class UiVAlign { Top, Middle, Bottom };
enum class UiTextEffect { None, Outline, Shadow };

struct UiText {
  UiRectF rect;
  std::string text;  // UTF-8; <color=#rrggbb[aa]>, <color=name> and <b> tags when richText
  float pixelSize = 24.0f;
  Vec4 colour{1.0f};
  UiHAlign hAlign = UiHAlign::Left;
  UiVAlign vAlign = UiVAlign::Top;
  bool bold = false;
  bool richText = true;
  bool wrap = false;  // break lines at spaces to fit the rect's width
  UiTextEffect effect = UiTextEffect::None;
  Vec4 effectColour{0.0f, 0.0f, 0.0f, 0.5f};
  Vec2 effectDistance{1.0f, 1.0f};  // the outline's thickness or the shadow's offset, pixels
  float angle = 0.0f;  // radians, clockwise on screen, about the rect's centre
};

struct UiLine {
  Vec2 from{0.0f};
  Vec2 to{0.0f};
  Vec4 colour{1.0f};
  float thickness = 1.0f;
};

struct UiCircle {
  Vec2 centre{0.0f};
  float radius = 1.0f;
  Vec4 colour{1.0f};
  bool filled = true;
  float thickness = 1.0f;  // outline only
};

// Later commands draw only inside the rect until the matching pop; nested clips intersect.
struct UiPushClip {
  UiRectF rect;
};
struct UiPopClip {};

using UiCommand =
    std::variant<UiFilledRect, UiImage, UiText, UiLine, UiCircle, UiPushClip, UiPopClip>;

struct UiDrawList {
  std::vector<UiCommand> commands;

  void clear() {
    commands.clear();
    pictures.clear();
  }
  // The runtime pictures the list's images show, alive at least as long as the list.
  std::vector<std::shared_ptr<const Picture>> pictures;
  const Picture* keep(std::shared_ptr<const Picture> picture) {
    pictures.push_back(std::move(picture));
    return pictures.back().get();
  }
  template <typename Command>
  Command& add(Command command) {
    return std::get<Command>(commands.emplace_back(std::move(command)));
  }
};

}  // namespace hs
