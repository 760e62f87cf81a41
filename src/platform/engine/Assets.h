#pragma once
// Named content the scenes refer to: templates (from content/templates), clips and sprites.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include <nlohmann/json.hpp>

#include "platform/engine/Schema.h"

namespace hs {

class Log;

class Assets {
public:
  Assets(std::filesystem::path contentDir, Log& log);

  const std::filesystem::path& contentDir() const { return contentDir_; }
  // Loaded on first use and kept; an unknown or unreadable template logs an error and is empty.
  TemplateRef findTemplate(std::string_view name);
  void addTemplate(std::string name, std::string jsonText);

  void addClip(ClipRef clip);
  ClipRef clip(std::string_view name) const;

  SpriteRef sprite(std::string_view name);

  // Project settings from content/settings.json (store addresses, app identifiers, ad ids).
  std::string setting(std::string_view name, std::string_view fallback = "");
  void setSetting(std::string name, std::string value) { settings_[std::move(name)] = std::move(value); }

  // The readers of content/settings.json and content/sprites.json, for a parsed document;
  // `source` names it in messages. A value of the wrong type is logged and skipped.
  void readSettings(const nlohmann::json& doc, const std::string& source);
  void readSpriteList(const nlohmann::json& doc, const std::string& source);

private:
  void keepTemplate(std::string name, std::string source, nlohmann::json data);
  void readSpriteList(const std::filesystem::path& file);

  std::filesystem::path contentDir_;
  Log& log_;
  std::map<std::string, TemplateRef, std::less<>> templates_;
  std::map<std::string, ClipRef, std::less<>> clips_;
  std::map<std::string, SpriteRef, std::less<>> sprites_;
  std::map<std::string, std::string, std::less<>> settings_;
  bool settingsRead_ = false;
  bool spritesRead_ = false;
  std::map<std::string, Vec4, std::less<>> spriteColours_;
};

}  // namespace hs
