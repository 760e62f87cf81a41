#include "desktop/UiFonts.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/log/Log.h"

namespace hs {

namespace {

// Latin with its accents, typographic punctuation, the euro, arrows and the stars and ticks
// that reward screens use. The atlas keeps a pointer, so this lives for the whole program.
const ImWchar kGlyphRanges[] = {
    0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC, 0x20AC,
    0x2122, 0x2122, 0x2190, 0x2195, 0x2605, 0x2606, 0x2713, 0x2714, 0,
};

bool fileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Reads the file into memory the atlas will own and free. ImGui's own file loading asserts on
// an unreadable file; this way a bad file is only a fallback.
ImFont* addFontFile(ImFontAtlas& atlas, const std::string& path, float size, ImFontConfig config) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  std::fseek(file, 0, SEEK_END);
  const long length = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  if (length <= 0 || length > (64L << 20)) {
    std::fclose(file);
    return nullptr;
  }
  void* data = ImGui::MemAlloc(static_cast<std::size_t>(length));
  const std::size_t read = std::fread(data, 1, static_cast<std::size_t>(length), file);
  std::fclose(file);
  if (read != static_cast<std::size_t>(length)) {
    ImGui::MemFree(data);
    return nullptr;
  }
  config.FontDataOwnedByAtlas = true;
  return atlas.AddFontFromMemoryTTF(data, static_cast<int>(length), size, &config, kGlyphRanges);
}

}  // namespace

UiFonts::UiFonts() : atlas_(IM_NEW(ImFontAtlas)()) {}

UiFonts::~UiFonts() { IM_DELETE(atlas_); }

void UiFonts::load(Log& log, const std::string& directory) {
  atlas_->Clear();
  regular_.fill(nullptr);
  bold_.fill(nullptr);
  fallback_ = false;
  atlas_->TexDesiredWidth = 2048;

  const std::string regularPath = directory + "/DejaVuSans.ttf";
  const std::string boldPath = directory + "/DejaVuSans-Bold.ttf";
  if (!fileExists(regularPath)) {
    log.warning("UiRenderer: font " + regularPath + " is missing; using the built-in font");
    ImFont* builtIn = atlas_->AddFontDefault();
    regular_.fill(builtIn);
    bold_.fill(builtIn);
    fallback_ = true;
    return;
  }
  const bool haveBold = fileExists(boldPath);
  if (!haveBold) log.warning("UiRenderer: font " + boldPath + " is missing; bold text uses the regular face");

  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    ImFontConfig config;
    // Large sizes have enough pixels per stem that horizontal oversampling only costs atlas room.
    config.OversampleH = kSizes[i] >= 40.0f ? 1 : 2;
    config.OversampleV = 1;
    regular_[i] = addFontFile(*atlas_, regularPath, kSizes[i], config);
    bold_[i] = haveBold ? addFontFile(*atlas_, boldPath, kSizes[i], config) : regular_[i];
    if (bold_[i] == nullptr) bold_[i] = regular_[i];
  }
  const bool complete = std::all_of(regular_.begin(), regular_.end(), [](ImFont* f) { return f != nullptr; });
  if (!complete || !atlas_->Build()) {
    log.warning("UiRenderer: font " + regularPath + " could not be read; using the built-in font");
    atlas_->Clear();
    ImFont* builtIn = atlas_->AddFontDefault();
    regular_.fill(builtIn);
    bold_.fill(builtIn);
    fallback_ = true;
  }
}

FontChoice UiFonts::pick(float pixelSize, bool bold) const {
  const auto& faces = bold ? bold_ : regular_;
  std::size_t index = kSizes.size() - 1;
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    if (kSizes[i] >= pixelSize) {
      index = i;
      break;
    }
  }
  return {faces[index], pixelSize};
}

}  // namespace hs
