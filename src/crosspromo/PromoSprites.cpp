#include "crosspromo/PromoSprites.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/engine/Sprite.h"
#include "platform/image/ImageDecoder.h"
#include "platform/log/Log.h"

namespace hs {

std::shared_ptr<Picture> loadIconPicture(const std::filesystem::path& path, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (why) *why = "no file " + path.filename().string();
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto picture = decodeImage(bytes, error);
  if (!picture && why) *why = path.filename().string() + ": " + error;
  return picture;
}

SpriteRef spriteFromPicture(const std::shared_ptr<const Picture>& picture, Log& log, const std::string& what) {
  if (!picture || picture->width <= 0 || picture->height <= 0) {
    log.error(what);
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "runtime";
  sprite->picture = std::make_shared<const Picture>(*picture);
  sprite->rect = Vec4(0.0f, 0.0f, static_cast<float>(picture->width), static_cast<float>(picture->height));
  sprite->pivot = Vec2(0.5f, 0.5f);
  sprite->pixelsPerUnit = 40.0f;
  return sprite;
}

}  // namespace hs
