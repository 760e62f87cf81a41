/*
 * Takes a promotion handler from start to finish: run() builds a fresh game, writes a scene file
 * that points the handlers at the local server and loads it. Tests put files in the cache or on
 * the server first, then call settle() so that requests, decoding and routines can finish. The
 * data folder outlives each game, so a second run() finds what the first one cached.
 */
#pragma once
// A game on a temporary data folder with a small promotion scene of one channel (icon image,
// play and OK buttons, the play button's badge), a local web server for the lists and icons,
// and a recording URL opener.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/EncodedImages.h"
#include "GameSetup.h"
#include "crosspromo/LocalWebServer.h"
#include "platform/engine/GameObject.h"
#include "platform/services/UrlOpener.h"

namespace hs::test {

// Without HS_SOURCE_DIR the content is looked for under the working directory, so the tests then
// have to be started in the source folder.
inline std::filesystem::path promoContentDir() {
  const char* root = std::getenv("HS_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

// A width × height PNG of one colour.
inline std::string pngOf(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = 255;
  }
  return encodePng(pixels, width, height);
}

// A width × height baseline JPEG of one grey.
inline std::string jpegOf(int width, int height, std::uint8_t grey) {
  return encodeJpeg(std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3), grey), width, height, 75);
}

// A file that cannot be opened reads as empty text, so a comparison with real content fails
// instead of throwing.
inline std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Channel {
  const char* type;     // handler component
  const char* file;     // descriptor file
  const char* icon;     // icon file prefix
  const char* prefix;   // log prefix
};
inline const Channel kMoreApps{"SelfCrossPromotionHandler", "Quillon_SelfCrossPromo.json", "SelfCrossPromo_",
                               "SelfCrossPromo: "};
inline const Channel kNativeAds{"NativeAdsHandler", "Quillon_NativeAds.json", "NativeAds_", "NativeAds: "};

struct SceneSettings {
  const Channel* channel = &kMoreApps;
  bool logOn = true;
  const char* bundleFolder = "";
  int handlers = 1;
};

class PromoFixture {
public:
  explicit PromoFixture(std::string name = "promo") {
    // Process id, name and serial number keep apart test processes running side by side and
    // several fixtures inside one test.
    root_ = std::filesystem::temp_directory_path() /
            ("hs_promo_" + std::to_string(::getpid()) + "_" + name + "_" + std::to_string(serial()++));
    // A folder left by an earlier process with the same id would otherwise pass for a cache.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(data());
  }
  ~PromoFixture() {
    // The game ends before its folder is removed. The error_code below keeps a failed removal from
    // throwing out of the destructor.
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::filesystem::path data() const { return root_ / "data"; }
  std::filesystem::path cached(const std::string& name) const { return data() / name; }
  bool exists(const std::string& name) const { return std::filesystem::exists(cached(name)); }

  // A new run of the game on the same data folder, with the promotion scene loaded.
  void run(const SceneSettings& s = {}, uint64_t seed = 1, bool online = true) {
    // The old game goes before the new one is made, so two games do not share the data folder.
    game.reset();
    GameOptions o;
    o.contentDir = promoContentDir();
    o.dataDir = data();
    o.seed = seed;
    o.echoLog = false;
    o.web.timeoutMs = 5000;
    o.decodeOffThread = true;
    game = makeGame(std::move(o));
    // The opener belongs to the fixture and is not emptied here, so addresses opened in several
    // runs add up.
    game->engine->setUrlOpener(&opener);
    if (online) game->network->force(Reachability::ReachableViaLocalAreaNetwork);
    writeScene(s);
    game->scenes.add({-1, "PromoTest", root_ / "PromoTest.json"});
    // Drops the lines of the game's own set-up, so that lines() begins with those of the scene.
    game->log.clear();
    ASSERT_TRUE(game->engine->loadSceneNow("PromoTest"));
  }
  void reload() { ASSERT_TRUE(game->engine->loadSceneNow("PromoTest")); }

  // Frames until every request has come back and its routine has gone on.
  void settle() {
    // A fixed number of rounds instead of a stop condition. Each waits for the web and the
    // decoder, then a frame lets the routines go on, which may start the next request: a list
    // leads to an icon, and the icon to a picture.
    for (int i = 0; i < 40; ++i) {
      game->web->waitIdle();
      game->pictures->waitIdle();
      game->frames(1);
    }
  }

  template <class T>
  T* find(const std::string& path) const {
    GameObject* o = game->engine->findByPath(path);
    return o ? o->getComponent<T>() : nullptr;
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& l : game->log.lines()) out.push_back(l.text);
    return out;
  }

  // The texts go in unescaped, so id and icon must not need JSON escaping. descriptor(2, {}) gives
  // {"Version": 2, "AppsList-Android": []}.
  static std::string descriptor(int version, const std::vector<std::pair<std::string, std::string>>& apps) {
    std::string list;
    for (const auto& [id, icon] : apps) {
      if (!list.empty()) list += ", ";
      list += "{\"AppTitle\": \"Game " + id + "\", \"IconUrl\": \"" + icon + "\", \"Id\": \"" + id + "\"}";
    }
    return "{\"Version\": " + std::to_string(version) + ", \"AppsList-Android\": [" + list + "]}";
  }

  LocalWebServer server;
  RecordingUrlOpener opener;
  std::unique_ptr<Runtime> game;

private:
  // Handler h sits on an object "Promo" + h and gets its children by path, so tests reach them as
  // Promo0/Icon or Promo0/Play. OkBtn is set for kMoreApps alone, though the Ok object is there
  // for both. The badge starts inactive so that a test can see it switched on.
  void writeScene(const SceneSettings& s) {
    std::string objects;
    for (int h = 0; h < s.handlers; ++h) {
      const std::string n = "Promo" + std::to_string(h);
      if (!objects.empty()) objects += ",\n";
      objects += "{\"name\": \"" + n + "\", \"components\": [{\"type\": \"" + s.channel->type +
                 "\", \"configFileUrl\": \"" + server.url("list.json") + "\", \"logOn\": " + (s.logOn ? "true" : "false") +
                 ", \"bundleFolder\": \"" + s.bundleFolder + "\", \"PromoImage\": \"" + n + "/Icon\", \"PlayBtn\": \"" + n +
                 "/Play\", \"TitleText\": \"" + n + "/Title\"" +
                 (s.channel == &kMoreApps ? ", \"OkBtn\": \"" + n + "/Ok\"" : std::string()) +
                 "}], \"children\": [{\"name\": \"Icon\", \"components\": [{\"type\": \"Image\"}]},"
                 " {\"name\": \"Title\", \"components\": [{\"type\": \"Text\"}]},"
                 " {\"name\": \"Play\", \"components\": [{\"type\": \"Button\"}], \"children\": [{\"name\": \"Badge\", "
                 "\"active\": false}]}, {\"name\": \"Ok\", \"components\": [{\"type\": \"Button\"}]}]}";
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene is loaded.
    std::ofstream(root_ / "PromoTest.json") << "{\"objects\": [" << objects << "]}";
  }
  static int& serial() {
    static int n = 0;
    return n;
  }
  std::filesystem::path root_;
};

}  // namespace hs::test
