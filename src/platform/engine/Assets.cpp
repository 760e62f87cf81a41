#include "platform/engine/Assets.h"

#include <fstream>
#include <sstream>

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
  auto t = std::make_shared<Template>();
  t->name = name;
  t->data = nlohmann::json::parse(jsonText, nullptr, false);
  if (t->data.is_discarded()) {
    log_.error("Template '" + name + "' is not valid JSON");
    return;
  }
  templates_[name] = std::move(t);
}

TemplateRef Assets::findTemplate(std::string_view name) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  if (!plainName(name)) {
    log_.error("Template name '" + std::string(name) + "' is not a plain name");
    return nullptr;
  }
  std::filesystem::path file = contentDir_ / "templates" / (std::string(name) + ".json");
  std::ifstream in(file);
  if (!in) {
    log_.error("Template '" + std::string(name) + "' not found at " + file.string());
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  addTemplate(std::string(name), text.str());
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second;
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
    std::ifstream in(contentDir_ / "sprites.json");
    if (in) {
      nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
      if (!doc.is_object()) log_.error("Sprite list " + (contentDir_ / "sprites.json").string() + " is not a JSON object");
      else spriteList_ = std::move(doc);
    }
  }
  auto s = std::make_shared<Sprite>();
  s->name = std::string(name);
  if (spriteList_.is_object() && spriteList_.contains(s->name)) {
    const auto& entry = spriteList_[s->name];
    if (entry.is_object() && entry.contains("colour") && entry["colour"].is_array() && entry["colour"].size() == 4) {
      for (int i = 0; i < 4; ++i)
        if (entry["colour"][i].is_number()) s->colour[i] = entry["colour"][i].get<float>();
    }
  }
  if (plainName(name)) {
    std::filesystem::path png = contentDir_ / "sprites" / (std::string(name) + ".png");
    if (std::filesystem::exists(png)) s->file = ("sprites/" + std::string(name) + ".png");
  }
  sprites_[std::string(name)] = s;
  return s;
}

}  // namespace hs

namespace hs {

std::string Assets::setting(std::string_view name, std::string_view fallback) {
  if (!settingsRead_) {
    settingsRead_ = true;
    std::ifstream in(contentDir_ / "settings.json");
    if (in) {
      nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
      if (doc.is_object()) {
        for (auto it = doc.begin(); it != doc.end(); ++it)
          if (it.value().is_string() && !settings_.count(it.key())) settings_[it.key()] = it.value().get<std::string>();
      } else {
        log_.error("Settings file " + (contentDir_ / "settings.json").string() + " is not a JSON object");
      }
    }
  }
  auto it = settings_.find(name);
  return it == settings_.end() ? std::string(fallback) : it->second;
}

}  // namespace hs
