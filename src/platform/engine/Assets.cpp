#include "platform/engine/Assets.h"

#include "platform/engine/ContentJson.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/log/Log.h"

namespace hs {

namespace {
// Template and sprite names come from content files; keep them to plain names so that a name
// can never walk out of the content folder.
bool plainName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == ' ' || c == '.';
    if (!ok) return false;
  }
  return name.find("..") == std::string_view::npos;
}
}  // namespace

Assets::Assets(std::filesystem::path contentDir, Log& log) : contentDir_(std::move(contentDir)), log_(log) {}

void Assets::addTemplate(std::string name, std::string jsonText) {
  const std::string source = "Template '" + shortText(name) + "'";
  if (std::optional<nlohmann::json> doc = parseContent(jsonText, source, log_)) keepTemplate(std::move(name), source, std::move(*doc));
}

void Assets::keepTemplate(std::string name, std::string source, nlohmann::json data) {
  auto t = std::make_shared<Template>();
  t->name = name;
  t->source = std::move(source);
  t->data = std::move(data);
  templates_[std::move(name)] = std::move(t);
}

TemplateRef Assets::findTemplate(std::string_view name) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  if (!plainName(name)) {
    log_.error("Template name '" + shortText(name) + "' is not a plain name");
    return nullptr;
  }
  std::filesystem::path file = contentDir_ / "templates" / (std::string(name) + ".json");
  // A template that cannot be read is reported once and then stays empty: a scene placing it a
  // thousand times neither reads it a thousand times nor logs a thousand lines.
  templates_[std::string(name)] = nullptr;
  if (!std::filesystem::exists(file)) {
    log_.error("Template '" + std::string(name) + "' not found at " + file.string());
    return nullptr;
  }
  const std::string source = "Template file " + file.string();
  std::optional<nlohmann::json> doc = readContentFile(file, source, log_);
  if (!doc) return nullptr;
  keepTemplate(std::string(name), source, std::move(*doc));
  return templates_[std::string(name)];
}

void Assets::addClip(ClipRef clip) {
  if (clip) clips_[clip->name] = std::move(clip);
}

ClipRef Assets::clip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

SpriteRef Assets::sprite(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  if (!spritesRead_) {
    // content/sprites.json gives flat sprites their colour: {"name": {"colour": [r, g, b, a]}}.
    spritesRead_ = true;
    std::filesystem::path file = contentDir_ / "sprites.json";
    if (std::filesystem::exists(file)) readSpriteList(file);
  }
  auto s = std::make_shared<Sprite>();
  s->name = std::string(name);
  if (auto it = spriteColours_.find(name); it != spriteColours_.end()) s->colour = it->second;
  if (plainName(name)) {
    std::filesystem::path png = contentDir_ / "sprites" / (std::string(name) + ".png");
    if (std::filesystem::exists(png)) s->file = ("sprites/" + std::string(name) + ".png");
  }
  sprites_[std::string(name)] = s;
  return s;
}

}  // namespace hs

namespace hs {

void Assets::readSpriteList(const std::filesystem::path& file) {
  const std::string source = "Sprite list " + file.string();
  if (std::optional<nlohmann::json> doc = readContentFile(file, source, log_)) readSpriteList(*doc, source);
}

void Assets::readSpriteList(const nlohmann::json& doc, const std::string& source) {
  const Where root(source);
  if (!doc.is_object()) {
    root.error(log_, "Expected a JSON object of sprites, found " + quoteValue(doc));
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const Where entry = root.key(it.key());
    const nlohmann::json& value = it.value();
    auto colour = value.is_object() ? value.find("colour") : value.end();
    float rgba[4];
    if (!value.is_object() || colour == value.end()) {
      entry.warn(log_, "Expected {\"colour\": [r, g, b, a]}, found " + quoteValue(value));
    } else if (!readFloats(*colour, rgba, 4)) {
      entry.key("colour").warn(log_, "Expected a list of 4 finite numbers, found " + quoteValue(*colour));
    } else {
      spriteColours_[it.key()] = Vec4(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
  }
}

std::string Assets::setting(std::string_view name, std::string_view fallback) {
  if (!settingsRead_) {
    settingsRead_ = true;
    std::filesystem::path file = contentDir_ / "settings.json";
    if (std::filesystem::exists(file)) {
      const std::string source = "Settings file " + file.string();
      if (std::optional<nlohmann::json> doc = readContentFile(file, source, log_)) readSettings(*doc, source);
    }
  }
  auto it = settings_.find(name);
  return it == settings_.end() ? std::string(fallback) : it->second;
}

void Assets::readSettings(const nlohmann::json& doc, const std::string& source) {
  const Where root(source);
  if (!doc.is_object()) {
    root.error(log_, "Expected a JSON object of settings, found " + quoteValue(doc));
    return;
  }
  // Values set by code (tests, the command line) win over the file.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // A section ("ads": {...}) belongs to the module that reads it, checked there; its values
    // may be keys that no log line should carry.
    if (it.value().is_object()) continue;
    if (!it.value().is_string()) {
      root.key(it.key()).warn(log_, "Expected a text, found " + quoteValue(it.value()));
    } else if (!settings_.count(it.key())) {
      settings_[it.key()] = it.value().get<std::string>();
    }
  }
}

}  // namespace hs
