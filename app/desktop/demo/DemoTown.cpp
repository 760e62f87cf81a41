/*
 * Builds the same test content on every run: a town of coloured primitives, a HUD draw list and a
 * badge image. buildDemoTown() sets the camera and light, then one TownBuilder appends the parts
 * of each copy to the scene, and the bull once at the end. Sizes and colours come from a single
 * random sequence, so the order of the calls is part of the result. makeBadgePixels() gives the
 * bytes for a texture whose handle the caller hands to buildDemoUi().
 */
#include "desktop/demo/DemoTown.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Math.h"

namespace hs {

namespace {

// A fixed little generator so the town is the same on every run and every machine.
class Dice {
public:
  // Unsigned arithmetic wraps at 32 bits, so the sequence is the same everywhere. The top 24 bits
  // are divided by 2^24; a float holds 24 bits exactly, so the result can be 0 but stays below 1.
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
  // With count 8, a draw of 0.99 gives 7.92 and so index 7. The min keeps the index inside the
  // caller's table; count must be at least 1.
  int pick(int count) { return std::min(count - 1, static_cast<int>(next() * static_cast<float>(count))); }

private:
  std::uint32_t state_ = 20240611u;
};

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xf08a24 has the bytes 240, 138 and
// 36, so about 0.94, 0.54 and 0.14.
Vec4 rgb(int hex) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}

const Quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};

class TownBuilder {
public:
  explicit TownBuilder(RenderScene& scene) : scene_(scene) {}

  void add(PrimitiveKind kind, Vec3 position, Vec3 scale, Vec4 colour, Quat rotation = kNoTurn) {
    scene_.instances.push_back({kind, trs(position + offset_, rotation, scale), colour});
  }
  void setOffset(Vec3 offset) { offset_ = offset; }

  void ground() {
    add(PrimitiveKind::Plane, {0, 0, 0}, {12, 1, 12}, rgb(0x8fbf6a));
    // Streets every 24 m both ways, kerbs beside them.
    for (float line : {-36.0f, -12.0f, 12.0f, 36.0f}) {
      // Streets of the two directions cross, so their boxes sit 2 mm apart in height; level tops
      // would flicker where they overlap. Kerbs and lane markings do the same with 1 mm.
      add(PrimitiveKind::Box, {line, 0.01f, 0}, {6, 0.02f, 84}, rgb(0x6b6f75));
      add(PrimitiveKind::Box, {0, 0.012f, line}, {84, 0.02f, 6}, rgb(0x6b6f75));
      for (float side : {-3.4f, 3.4f}) {
        add(PrimitiveKind::Box, {line + side, 0.06f, 0}, {0.8f, 0.12f, 84}, rgb(0xc9c3b6));
        add(PrimitiveKind::Box, {0, 0.061f, line + side}, {84, 0.12f, 0.8f}, rgb(0xc9c3b6));
      }
      // Lane markings.
      for (float along = -40.0f; along <= 40.0f; along += 4.0f) {
        add(PrimitiveKind::Box, {line, 0.025f, along}, {0.15f, 0.01f, 1.6f}, rgb(0xf2efe4));
        add(PrimitiveKind::Box, {along, 0.026f, line}, {1.6f, 0.01f, 0.15f}, rgb(0xf2efe4));
      }
    }
    // The square: paving and a fountain.
    add(PrimitiveKind::Box, {0, 0.03f, 0}, {17, 0.06f, 17}, rgb(0xd8cdb8));
    add(PrimitiveKind::Cylinder, {0, 0.25f, 6}, {3.2f, 0.25f, 3.2f}, rgb(0xbfb6a4));
    add(PrimitiveKind::Cylinder, {0, 0.3f, 6}, {2.7f, 0.2f, 2.7f}, rgb(0x5aa7d6));
    add(PrimitiveKind::Cylinder, {0, 0.9f, 6}, {0.4f, 0.6f, 0.4f}, rgb(0xbfb6a4));
    add(PrimitiveKind::Sphere, {0, 1.6f, 6}, {0.7f, 0.7f, 0.7f}, rgb(0x8fd0f0));
  }

  void buildings() {
    static constexpr std::array<int, 8> kWalls{0xf3e3c3, 0xe8b18f, 0xa9cbe0, 0xb7dcc0,
                                               0xf0c6c6, 0xf4dc8c, 0xd9d2e9, 0xe9e4da};
    static constexpr std::array<int, 4> kRoofs{0xb5523b, 0x8c4a3a, 0x5d6470, 0xa0603c};
    const float blocks[3] = {-24.0f, 0.0f, 24.0f};
    for (float bx : blocks) {
      for (float bz : blocks) {
        if (bx == 0.0f && bz == 0.0f) continue;  // the square
        // Five houses per block: three along the side facing the camera, two behind.
        const Vec3 slots[5] = {{-5.5f, 0, -5.5f}, {0.0f, 0, -5.5f}, {5.5f, 0, -5.5f},
                               {-3.0f, 0, 4.5f}, {3.5f, 0, 4.5f}};
        for (const Vec3& slot : slots) house({bx + slot.x, 0.0f, bz + slot.z}, kWalls, kRoofs);
      }
    }
  }

  void trees() {
    // Only the far corners of the square: near ones would stand between the camera and the bull.
    tree({-7.0f, 0, 7.0f});
    tree({7.0f, 0, 7.0f});
    for (float along = -30.0f; along <= 30.0f; along += 12.0f) {
      tree({-16.0f, 0, along + 6.0f});
      tree({16.0f, 0, along + 6.0f});
      lamp({-8.5f, 0, along});
      lamp({8.5f, 0, along});
    }
  }

  // Parts are placed in the bull's own frame (x right, z towards its nose), then turned by yaw.
  void bull(Vec3 at, float yawDegrees) {
    const Quat turn = angleAxis(yawDegrees, {0, 1, 0});
    const auto part = [&](PrimitiveKind kind, Vec3 local, Vec3 scale, Vec4 colour, Quat rotation = kNoTurn) {
      // The part's own rotation is applied first and the yaw after it, so a horn tilts within the
      // bull's frame and then turns with the body. Swapping the factors would tilt it about the
      // town's axes.
      add(kind, at + turn * local, scale, colour, turn * rotation);
    };
    const Vec4 hide = rgb(0x5b3b2a);
    const Vec4 horn = rgb(0xf1e6cf);
    part(PrimitiveKind::Box, {0, 1.25f, 0}, {1.4f, 1.1f, 2.4f}, hide);
    part(PrimitiveKind::Sphere, {0, 1.55f, 0.5f}, {1.5f, 1.0f, 1.3f}, hide);  // shoulders
    part(PrimitiveKind::Box, {0, 1.5f, 1.55f}, {0.95f, 0.85f, 0.9f}, hide);   // head
    part(PrimitiveKind::Box, {0, 1.28f, 2.05f}, {0.7f, 0.45f, 0.3f}, rgb(0xc98b7a));
    for (float side : {-1.0f, 1.0f}) {
      part(PrimitiveKind::Capsule, {side * 0.68f, 2.02f, 1.6f}, {0.16f, 0.32f, 0.16f}, horn,
           angleAxis(side * -60.0f, {0, 0, 1}));
      part(PrimitiveKind::Sphere, {side * 0.3f, 1.68f, 2.0f}, {0.14f, 0.14f, 0.14f}, rgb(0x111111));
      for (float end : {-0.85f, 0.85f}) {
        part(PrimitiveKind::Cylinder, {side * 0.45f, 0.4f, end}, {0.32f, 0.4f, 0.32f}, hide);
        part(PrimitiveKind::Cylinder, {side * 0.45f, 0.05f, end}, {0.36f, 0.05f, 0.36f}, rgb(0x1b1512));
      }
    }
    part(PrimitiveKind::Cylinder, {0, 1.2f, -1.45f}, {0.08f, 0.45f, 0.08f}, hide,
         angleAxis(-25.0f, {1, 0, 0}));
  }

  void civilians() {
    static constexpr std::array<int, 6> kShirts{0xd9534f, 0x3f7fbf, 0xf0ad4e, 0x5cb85c, 0x9b59b6, 0xffffff};
    static constexpr std::array<int, 3> kSkins{0xf1c9a5, 0xc68c5a, 0x8d5524};
    const Vec3 spots[8] = {{-4.5f, 0, 3.5f}, {3.8f, 0, 1.5f}, {5.5f, 0, 9.0f}, {-6.0f, 0, 10.5f},
                           {-2.0f, 0, 12.5f}, {9.8f, 0, -3.0f}, {-10.0f, 0, 4.0f}, {2.0f, 0, 16.5f}};
    for (const Vec3& spot : spots) {
      add(PrimitiveKind::Capsule, spot + Vec3(0, 0.85f, 0), {0.5f, 0.62f, 0.42f},
          rgb(kShirts[static_cast<std::size_t>(dice_.pick(6))]));
      add(PrimitiveKind::Sphere, spot + Vec3(0, 1.72f, 0), {0.34f, 0.34f, 0.34f},
          rgb(kSkins[static_cast<std::size_t>(dice_.pick(3))]));
    }
  }

private:
  void house(Vec3 base, const std::array<int, 8>& walls, const std::array<int, 4>& roofs) {
    // A house takes six draws whatever they give, and these five have a statement each: as
    // arguments of one call their order would be up to the compiler, and the town could differ
    // between builds. An extra draw here would change what is built afterwards.
    const float width = dice_.range(4.0f, 5.0f);
    const float depth = dice_.range(4.5f, 6.5f);
    const float height = dice_.range(4.0f, 9.5f);
    const Vec4 wall = rgb(walls[static_cast<std::size_t>(dice_.pick(8))]);
    const Vec4 roof = rgb(roofs[static_cast<std::size_t>(dice_.pick(4))]);
    add(PrimitiveKind::Box, base + Vec3(0, height * 0.5f, 0), {width, height, depth}, wall);
    // A gable: a box turned 45 degrees about the ridge, half buried in the top floor.
    const float side = width * 0.7071f;
    // A square's diagonal is 1.414 times its side, so this side makes the diagonal equal to the
    // width. At width 4 the side is 2.83: two corners meet the tops of the walls and the ridge
    // stands 2 above them. The extra depth overhangs by 0.15 at each end.
    add(PrimitiveKind::Box, base + Vec3(0, height, 0), {side, side, depth + 0.3f}, roof,
        angleAxis(45.0f, {0, 0, 1}));
    // A door and a row of windows on the street side, and a chimney.
    const float front = base.z - depth * 0.5f - 0.02f;
    // The panel is 0.06 thick and centred 0.02 outside the wall, so 0.05 of it stands out and the
    // rest is sunk in. Its height is absolute, which suits the base.y of 0 that buildings()
    // passes.
    add(PrimitiveKind::Box, {base.x, 1.0f, front}, {0.9f, 2.0f, 0.06f}, rgb(0x6b4a34));
    // Rows can sit at 2.8, 5.0 and 7.2. A window reaches 0.5 above its row, so the limit keeps 0.3
    // of wall over it: a height of 4 gets one row, 9.5 gets three.
    for (float row = 2.8f; row < height - 0.8f; row += 2.2f) {
      for (float col : {-1.2f, 1.2f}) {
        add(PrimitiveKind::Box, {base.x + col, row, front}, {0.8f, 1.0f, 0.06f}, rgb(0x4b6a88));
      }
    }
    if (dice_.next() > 0.5f) {
      // The foot has to stay inside the sloping roof. At width 4 the roof's surface here is 1.0
      // above the walls, and the chimney runs from about 0.67 to 1.87.
      add(PrimitiveKind::Box, base + Vec3(width * 0.25f, height + side * 0.45f, depth * 0.2f),
          {0.5f, 1.2f, 0.5f}, rgb(0x8a6a5a));
    }
  }

  void tree(Vec3 at) {
    const float crown = dice_.range(2.2f, 3.0f);
    add(PrimitiveKind::Cylinder, at + Vec3(0, 1.2f, 0), {0.35f, 1.2f, 0.35f}, rgb(0x7a5638));
    add(PrimitiveKind::Sphere, at + Vec3(0, 2.4f + crown * 0.4f, 0), {crown, crown * 1.1f, crown},
        rgb(dice_.next() > 0.5f ? 0x4f9a45 : 0x3e8a4a));
  }

  void lamp(Vec3 at) {
    add(PrimitiveKind::Cylinder, at + Vec3(0, 1.8f, 0), {0.12f, 1.8f, 0.12f}, rgb(0x3b3f45));
    add(PrimitiveKind::Sphere, at + Vec3(0, 3.7f, 0), {0.4f, 0.4f, 0.4f}, rgb(0xfff3c4));
  }

  RenderScene& scene_;
  Vec3 offset_{0.0f};
  // Not restarted between copies, so later copies get other houses, while the first one is the
  // same for any number of copies.
  Dice dice_;
};

}  // namespace

RenderScene buildDemoTown(int copies) {
  RenderScene scene;
  scene.camera.position = {0.0f, 9.0f, -15.0f};
  scene.camera.rotation = lookRotation(Vec3(0.0f, 1.2f, 5.0f) - scene.camera.position);
  scene.camera.fovYDegrees = 55.0f;
  scene.camera.nearClip = 0.3f;
  scene.camera.farClip = 220.0f;
  scene.camera.clearColour = rgb(0x6fa8dc);
  scene.light.direction = glm::normalize(Vec3(-0.45f, -0.8f, 0.55f));
  scene.light.colour = Vec3(1.0f, 0.95f, 0.86f);
  scene.light.intensity = 1.15f;
  scene.ambient = Vec3(0.50f, 0.53f, 0.60f);

  TownBuilder town(scene);
  // The smallest square grid that holds the copies, filled row by row until enough are made: 2
  // copies give side 2 and fill one row, 5 give side 3 with rows of 3 and 2. Zero or less counts
  // as 1.
  const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(copies, 1))))));
  int made = 0;
  for (int gz = 0; gz < side && made < std::max(copies, 1); ++gz) {
    for (int gx = 0; gx < side && made < std::max(copies, 1); ++gx, ++made) {
      // The streets are 84 long as well, so those of neighbouring copies join end to end.
      town.setOffset({static_cast<float>(gx) * 84.0f, 0.0f, static_cast<float>(gz) * 84.0f});
      town.ground();
      town.buildings();
      town.trees();
      town.civilians();
    }
  }
  // The offset still belongs to the last copy; without the reset the bull would stand there
  // instead of in the first town's square, where the camera looks.
  town.setOffset(Vec3(0.0f));
  town.bull({0.0f, 0.0f, 0.0f}, 35.0f);
  return scene;
}

std::vector<std::uint8_t> makeBadgePixels(int size) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  const float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - r) / r;
      const float dy = (static_cast<float>(y) + 0.5f - r) / r;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Gold disc, lighter towards the top-left, a darker rim, soft edge.
      const float light = std::clamp(0.85f - 0.35f * (dx + dy), 0.4f, 1.2f);
      const float rim = d > 0.8f ? 0.75f : 1.0f;
      std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                         static_cast<std::size_t>(x)) * 4;
      p[0] = static_cast<std::uint8_t>(std::clamp(255.0f * light * rim, 0.0f, 255.0f));
      p[1] = static_cast<std::uint8_t>(std::clamp(196.0f * light * rim, 0.0f, 255.0f));
      p[2] = static_cast<std::uint8_t>(std::clamp(64.0f * light * rim, 0.0f, 255.0f));
      // The product is the distance to the edge in pixels, so alpha falls to 0 over the last
      // pixel: at size 128, d 0.99 gives 0.64 and alpha 163. Colour is kept where alpha is 0, so
      // filtering does not pull dark into the edge.
      p[3] = static_cast<std::uint8_t>(std::clamp((1.0f - d) * r, 0.0f, 1.0f) * 255.0f);
    }
  }
  return pixels;
}

UiDrawList buildDemoUi(int width, int height, int badgeTexture) {
  UiDrawList ui;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The tighter direction decides: 1920x1080 gives 1.5, but 1280x1440 gives 1. Items on the right
  // and at the bottom are measured from w and h, so they keep to the edges in other shapes.
  const float unit = std::min(w / 1280.0f, h / 720.0f);  // the HUD is laid out for 1280x720

  // Top bar with the coin counter.
  ui.add(UiFilledRect{{0, 0, w, 64 * unit}, {0.08f, 0.1f, 0.16f, 0.72f}, 0});
  ui.add(UiImage{.rect = {16 * unit, 10 * unit, 44 * unit, 44 * unit}, .texture = badgeTexture});
  UiText coins;
  coins.rect = {70 * unit, 0, 300 * unit, 64 * unit};
  coins.text = "<b>12,480</b> <color=#ffd35c>coins</color>";
  coins.pixelSize = 30 * unit;
  coins.vAlign = UiVAlign::Middle;
  coins.effect = UiTextEffect::Shadow;
  coins.effectDistance = {2 * unit, 2 * unit};
  ui.add(coins);
  UiText level;
  level.rect = {w - 420 * unit, 0, 400 * unit, 64 * unit};
  level.text = "Level 3 \xE2\x80\x94 <color=yellow>Old Town</color>";
  level.pixelSize = 24 * unit;
  level.hAlign = UiHAlign::Right;
  level.vAlign = UiVAlign::Middle;
  ui.add(level);

  // A rounded button with its label.
  const UiRectF button{w - 260 * unit, h - 110 * unit, 230 * unit, 76 * unit};
  ui.add(UiFilledRect{{button.x + 3 * unit, button.y + 5 * unit, button.width, button.height},
                      {0, 0, 0, 0.28f}, 22 * unit});
  ui.add(UiFilledRect{button, rgb(0xf08a24), 22 * unit});
  UiText label;
  label.rect = button;
  label.text = "CHARGE!";
  label.bold = true;
  label.pixelSize = 34 * unit;
  label.hAlign = UiHAlign::Centre;
  label.vAlign = UiVAlign::Middle;
  label.effect = UiTextEffect::Outline;
  label.effectColour = {0.45f, 0.2f, 0.02f, 0.9f};
  label.effectDistance = {2 * unit, 2 * unit};
  ui.add(label);

  // The rage bar, filled to 60%.
  const UiRectF bar{30 * unit, h - 70 * unit, 420 * unit, 30 * unit};
  ui.add(UiFilledRect{{bar.x - 4 * unit, bar.y - 4 * unit, bar.width + 8 * unit, bar.height + 8 * unit},
                      {0.08f, 0.1f, 0.16f, 0.75f}, 10 * unit});
  // 0.6 of the bar's 420 units fills 252. The 60% in the label below is fixed text, so the two
  // have to be changed together.
  ui.add(UiImage{.rect = bar, .tint = rgb(0xe0452b), .fillAmount = 0.6f,
                 .fillMethod = UiFillMethod::Horizontal, .fillOrigin = UiFillOrigin::Left});
  UiText barLabel;
  barLabel.rect = {bar.x, bar.y - 34 * unit, bar.width, 30 * unit};
  barLabel.text = "RAGE 60%";
  barLabel.pixelSize = 20 * unit;
  barLabel.bold = true;
  barLabel.effect = UiTextEffect::Shadow;
  ui.add(barLabel);

  // A round timer: the badge drawn three-quarters of the way round from the top.
  const UiRectF timer{w - 120 * unit, 84 * unit, 96 * unit, 96 * unit};
  ui.add(UiCircle{{timer.x + timer.width * 0.5f, timer.y + timer.height * 0.5f}, 52 * unit,
                  {0.08f, 0.1f, 0.16f, 0.6f}, true, 1.0f});
  ui.add(UiImage{.rect = timer, .texture = badgeTexture, .fillAmount = 0.75f,
                 .fillMethod = UiFillMethod::Radial360, .fillOrigin = UiFillOrigin::Top});
  UiText seconds;
  seconds.rect = timer;
  seconds.text = "45";
  seconds.bold = true;
  seconds.pixelSize = 36 * unit;
  seconds.hAlign = UiHAlign::Centre;
  seconds.vAlign = UiVAlign::Middle;
  seconds.effect = UiTextEffect::Outline;
  seconds.effectColour = {0.2f, 0.12f, 0.0f, 1.0f};
  ui.add(seconds);

  // A minimap corner: a disc, a ring, the bull's heading.
  const Vec2 map{90 * unit, 170 * unit};
  ui.add(UiCircle{map, 64 * unit, {0.12f, 0.2f, 0.12f, 0.7f}, true, 1.0f});
  ui.add(UiCircle{map, 64 * unit, {1, 1, 1, 0.85f}, false, 3 * unit});
  // y grows downwards, so -40 points up. The heading is fixed and does not follow the yaw given to
  // bull(). The dot is added afterwards to cover the line's start.
  ui.add(UiLine{map, map + Vec2(0, -40 * unit), {1.0f, 0.85f, 0.3f, 1.0f}, 4 * unit});
  ui.add(UiCircle{map, 7 * unit, {0.9f, 0.2f, 0.15f, 1.0f}, true, 1.0f});
  return ui;
}

}  // namespace hs
