/*
 * Turns an icon file into a sprite in two steps that can be used apart. loadIconPicture reads and
 * decodes within the call, giving null and a reason on failure; spriteOfPicture wraps a picture,
 * or logs the caller's text when there is none.
 */
#include "crosspromo/PromoSprites.h"

#include <span>

#include "crosspromo/CacheFile.h"
#include "crosspromo/PromoCache.h"
#include "platform/engine/Sprite.h"
#include "platform/image/ImageDecoder.h"
#include "platform/log/Log.h"

namespace hs {

// Unlike PromoCache's read, this logs nothing and leaves a folder or pipe where it stands.
std::shared_ptr<Picture> loadIconPicture(const std::filesystem::path& path, std::string* why) {
  CacheRead file = readCacheFile(path, PromoCache::kMaxFileBytes);
  if (file.outcome != CacheRead::Outcome::Read) {
    if (why) {
      const std::string name = path.filename().string();
      switch (file.outcome) {
        case CacheRead::Outcome::NotAFile: *why = name + " is a " + file.kind; break;
        case CacheRead::Outcome::TooLarge: *why = name + " is too large"; break;
        case CacheRead::Outcome::Failed: *why = name + ": " + file.why; break;
        default: *why = "no file " + name; break;
      }
    }
    return nullptr;
  }
  std::string error;
  auto picture = decodeImage(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()), error);
  if (!picture && why) *why = path.filename().string() + ": " + error;
  return picture;
}

// A null picture is passed on, so the error line comes from one place.
SpriteRef spriteFromPicture(const std::shared_ptr<const Picture>& picture, Log& log, const std::string& what) {
  return spriteOfPicture(picture ? std::make_shared<const Picture>(*picture) : nullptr, log, what);
}

SpriteRef spriteOfPicture(std::shared_ptr<const Picture> picture, Log& log, const std::string& what) {
  // A picture without width or height counts as none.
  if (!picture || picture->width <= 0 || picture->height <= 0) {
    log.error(what);
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "runtime";
  sprite->picture = picture;
  sprite->rect = Vec4(0.0f, 0.0f, static_cast<float>(picture->width), static_cast<float>(picture->height));
  sprite->pivot = Vec2(0.5f, 0.5f);
  // At this scale an 80 by 40 picture measures 2 by 1 units.
  sprite->pixelsPerUnit = 40.0f;
  return sprite;
}

}  // namespace hs
