/*
 * Static helpers that take the data folder on each call, for use without a PromoCache object.
 * GetSprite chains the others: it builds the icon's path, loads the picture and wraps it, carrying
 * the load's reason into the error line.
 */
#pragma once
// A channel's cache utilities over its own file names; each channel names its instance
// (SelfCrossPromoUtils, NativeAdsUtils), so the two never read each other's files.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "crosspromo/PromoCache.h"
#include "crosspromo/PromoSprites.h"
#include "platform/engine/Schema.h"
#include "platform/image/Picture.h"

namespace hs {

class Log;

// `Files` must supply MORE_APPS_FILENAME, ICON_PREFIX and LOG_PREFIX; as a base class it also
// makes them reachable through the channel's alias.
template <class Files>
class PromoUtils : public Files {
public:
  static constexpr PromoFileNames kFiles{Files::MORE_APPS_FILENAME, Files::ICON_PREFIX};

  static std::string GetSettingsFilePath(const std::filesystem::path& dataDir) {
    return (dataDir / Files::MORE_APPS_FILENAME).string();
  }
  static bool ConfigFileExists(const std::filesystem::path& dataDir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(GetSettingsFilePath(dataDir), ec);
  }
  // Must build the same name as PromoCache::imagePath, or icons written there won't be found here.
  static std::string GetImagePath(const std::filesystem::path& dataDir, int32_t index) {
    return (dataDir / (std::string(Files::ICON_PREFIX) + std::to_string(index) + ".png")).string();
  }
  static std::shared_ptr<Picture> LoadPNG(const std::string& path, std::string* why = nullptr) {
    return loadIconPicture(path, why);
  }
  static SpriteRef SpriteFromTex2d(const std::shared_ptr<const Picture>& image, Log& log, const std::string& why = {}) {
    // A missing fourth icon reads "NativeAds: no icon picture: no file NativeAds_3.png".
    return spriteFromPicture(image, log, std::string(Files::LOG_PREFIX) + "no icon picture" + (why.empty() ? "" : ": " + why));
  }
  static SpriteRef GetSprite(const std::filesystem::path& dataDir, int32_t index, Log& log) {
    std::string why;
    auto image = LoadPNG(GetImagePath(dataDir, index), &why);
    return SpriteFromTex2d(image, log, why);
  }
};

}  // namespace hs
