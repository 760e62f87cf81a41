#pragma once
// A cached icon file into a UI picture, for both channels.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Schema.h"
#include "platform/image/Picture.h"

namespace hs {

class Log;

// The decoded picture of the file; empty when there is no such file or it does not decode
// (`why` tells which).
std::shared_ptr<Picture> loadIconPicture(const std::filesystem::path& path, std::string* why = nullptr);
// A sprite of the whole picture, pivot at its centre, 40 pixels per unit, over its own copy of
// the pixels; empty with one error line when there is no picture.
SpriteRef spriteFromPicture(const std::shared_ptr<const Picture>& picture, Log& log, const std::string& what);
// The same over the picture itself, for one nobody else holds (a freshly decoded one): a large
// picture is not copied on the frame.
SpriteRef spriteOfPicture(std::shared_ptr<const Picture> picture, Log& log, const std::string& what);

}  // namespace hs
