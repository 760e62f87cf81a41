#include "platform/engine/Runtime.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/clock/SystemClock.h"
#include "platform/engine/ContentJson.h"
#include "platform/image/InlinePictureDecoder.h"
#include "platform/image/ThreadedPictureDecoder.h"

namespace hs {

Runtime::Runtime(RuntimeOptions options) : dataDir(options.dataDir) {
  log.setEcho(options.echoLog);
  prefs = options.dataDir.empty() ? PreferencesStore::inMemory(log)
                                  : PreferencesStore::open(options.dataDir / "preferences.sqlite3", log);
  std::unique_ptr<AudioBackend> backend = std::move(options.audioBackend);
  if (!backend && options.audioFactory) backend = options.audioFactory(log);
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  audio = std::make_unique<AudioSystem>(std::move(backend), &log);
  assets = std::make_unique<Assets>(options.contentDir, log);
  engine = std::make_unique<Engine>(EngineServices{log, *prefs, *audio, *assets, types, scenes}, options.seed);
  // Wall clock and culture.
  clock = options.clock ? std::move(options.clock) : std::make_shared<SystemClock>();
  culture = options.culture ? std::move(options.culture) : std::make_shared<Culture>(Culture::fromEnvironment());
  supportedClock = std::make_unique<SupportedClock>(*clock, log);
  engine->setClock(supportedClock.get(), culture.get());
  // Cross-promotion: the network state and web requests, completed at the platform-events step.
  network = std::make_unique<NetworkSwitch>(options.systemNetwork ? &systemNetwork : nullptr);
  web = std::make_unique<WebClient>(options.web);
  web->setOnline([n = network.get()] { return n->online(); });
  engine->setNetwork(network.get());
  engine->setWeb(web.get());
  engine->setPersistentDataPath(options.dataDir);
  engine->addPlatformEventSource([w = web.get()] { w->poll(); });
#ifdef __EMSCRIPTEN__
  // The page has no threads (a plain static host gives no shared memory): pictures decode at the
  // platform-events step, within the decoder's bounds.
  pictures = std::make_unique<InlinePictureDecoder>();
#else
  if (options.decodeOffThread) {
    pictures = std::make_unique<ThreadedPictureDecoder>();
  } else {
    pictures = std::make_unique<InlinePictureDecoder>();
  }
#endif
  engine->setPictures(pictures.get());
  engine->addPlatformEventSource([p = pictures.get()] { p->poll(); });
}

// The engine's objects may hold audio sources and read the store while they go. The physics
// bridge goes first, while the engine it is attached to still exists.
Runtime::~Runtime() {
  physics.reset();
  engine.reset();
  pictures.reset();
  web.reset();
  ads.reset();
}

bool Runtime::loadBuildList() {
  std::filesystem::path file = assets->contentDir() / "scenes" / "build.json";
  const std::string source = "Build list " + file.string();
  std::optional<nlohmann::json> list = readContentFile(file, source, log);
  return list && readBuildList(*list, source);
}

bool Runtime::readBuildList(const nlohmann::json& list, const std::string& source) {
  const Where root(source);
  if (!list.is_array()) {
    root.error(log, "Expected a list of scenes, found " + quoteValue(list));
    return false;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& e = list[i];
    const Where entry = root.at(i);
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
        !e["file"].is_string()) {
      entry.error(log, "Expected {\"index\": N, \"name\": text, \"file\": text}, found " + quoteValue(e));
      continue;
    }
    int32_t index = -1;
    if (e.contains("index") && !readInt32(e["index"], index)) {
      entry.key("index").error(log, "Expected a whole number within 32 bits, found " + quoteValue(e["index"]));
      continue;
    }
    std::string name = e["file"].get<std::string>();
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
      log.error("Build list entry '" + shortText(name) + "' must name a file in the scenes folder");
      continue;
    }
    scenes.add({index, e["name"].get<std::string>(), assets->contentDir() / "scenes" / name});
  }
  return true;
}

void Runtime::loadClips() {
  ClipLibrary library(log);
  if (dataDir.empty()) {
    // Without a data folder there are no designer's files: one set of the shipped clips serves
    // every runtime of the process (tests make hundreds).
    static const ClipLibrary* builtIn = [] {
      static Log quiet;
      quiet.setEcho(false);
      quiet.setCapture(false);
      auto* l = new ClipLibrary(quiet);
      l->load({});
      return l;
    }();
    for (const auto& [name, clip] : builtIn->clips()) assets->addClip(clip);
    return;
  }
  // An installed game carries its rendered clips in its content; a build tree has them in the
  // build's own folder.
  std::error_code ec;
  const std::filesystem::path installed = assets->contentDir() / "clips";
  library.load(dataDir, std::filesystem::is_directory(installed, ec) ? installed : ClipLibrary::shippedFolder());
  for (const auto& [name, clip] : library.clips()) assets->addClip(clip);
}

void Runtime::frames(int count, float frameSeconds) {
  for (int i = 0; i < count; ++i) {
    engine->frame(frameSeconds);
    audio->update(engine->time().unscaledDeltaTime());
  }
}

void Runtime::seconds(float gameSeconds, float frameSeconds) {
  if (auto count = frameCount(gameSeconds, frameSeconds)) frames(*count, frameSeconds);
}

std::optional<int32_t> Runtime::frameCount(float gameSeconds, float frameSeconds) {
  if (!std::isfinite(gameSeconds) || !std::isfinite(frameSeconds) || !(frameSeconds > 0.0f)) return std::nullopt;
  // The float division is the one the frames have always been counted with; the range check is
  // done in double, where the largest int is exact.
  const double count = std::ceil(static_cast<double>(gameSeconds / frameSeconds - 1e-4f));
  if (!(count <= static_cast<double>(std::numeric_limits<int32_t>::max()))) return std::nullopt;
  return count < 0.0 ? 0 : static_cast<int32_t>(count);
}

}  // namespace hs
