#include "crosspromo/PromotionHandler.h"

#include "crosspromo/PromoSprites.h"
#include "crosspromo/RoutineWithData.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/UrlOpener.h"
#include "platform/web/WebClient.h"

namespace hs {

namespace {

bool hasControlCharacters(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

bool isWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

// Waits, a frame at a time, until the platform-events step has completed the request.
Routine<> untilDone(std::shared_ptr<WebRequest> request) {
  while (!request->isDone()) co_await nextFrame();
}

}  // namespace

std::filesystem::path PromotionHandler::dataDir() const { return engine().persistentDataPath(); }

PromoCache PromotionHandler::cache() const { return PromoCache(dataDir(), channel_.files, engine().log(), channel_.prefix); }

void PromotionHandler::start() {
  // Without a data folder there is no cache to show or fill: the scene's own picture stays.
  if (dataDir().empty()) return;
  if (configFileUrl.empty()) configFileUrl = engine().assets().setting(channel_.urlSetting);
  const PromoCache files = cache();
  if (files.configFileExists()) {
    loadConfig();
    // A list that does not parse is kept aside, and the channel starts over as a fresh install.
    if (!_currentDesc) files.moveDescriptorAside();
  }
  if (!files.configFileExists() && !bundleFolder.empty()) {
    if (files.seedFrom(engine().assets().contentDir() / bundleFolder)) loadConfig();
  }
  if (_currentDesc) {
    startRoutine(updateUI(false));
  } else if (!updatesChecked()) {
    // Also without a list the server is asked once per run, however many handlers or loads.
    checkForUpdates();
  }
  if (logOn) engine().log().info(prefixed("data path: " + files.settingsFilePath().string()));
}

void PromotionHandler::loadConfig() {
  _currentDesc.reset();
  if (std::optional<std::string> text = cache().readDescriptor())
    _currentDesc = readDescriptor(*text, engine().log(), channel_.prefix);
}

void PromotionHandler::checkForUpdates() {
  updatesChecked() = true;
  startRoutine(DownloadJsonDescriptor());
}

Routine<> PromotionHandler::DownloadJsonDescriptor() {
  WebClient* web = engine().web();
  if (web == nullptr) co_return;
  std::shared_ptr<WebRequest> request = web->get(configFileUrl);
  co_await startRoutine(untilDone(request));
  if (!request->error().empty()) {
    engine().log().error(prefixed("WWW error: " + logValue(request->error())));
    co_return;
  }
  if (logOn) engine().log().info(prefixed("Descriptor downloaded"));
  co_await startRoutine(refresh(request->text()));
}

Routine<> PromotionHandler::refresh(std::string text) {
  Log& log = engine().log();
  std::optional<CrossPromoDescriptor> fresh = readDescriptor(text, log, channel_.prefix);
  if (!fresh) {
    log.error(prefixed("Error parsing downloaded descriptor file"));
    co_return;
  }
  const PromoCache files = cache();
  const bool stored = files.configFileExists();
  if (stored) {
    const int32_t currentVersion = _currentDesc ? _currentDesc->Version : 0;
    const int32_t currentCount = _currentDesc ? _currentDesc->AppsCount : 0;
    if (currentVersion >= fresh->Version) {
      if (logOn) log.info(prefixed("Downloaded version is not new."));
      co_return;
    }
    for (int32_t i = fresh->AppsCount; i < currentCount; ++i)
      if (files.iconExists(i)) files.deleteIcon(i);
  } else if (logOn) {
    log.info(prefixed("First time file load"));
  }
  // A list that cannot be stored is not used either: the next run would not find it.
  if (!files.writeDescriptor(text)) co_return;
  _currentDesc = std::move(fresh);
  co_await startRoutine(updateUI(stored));
}

Routine<> PromotionHandler::updateUI(bool forceReplace) {
  Log& log = engine().log();
  if (!_currentDesc) {
    log.error(prefixed("desciptor is NULL"));
    co_return;
  }
  const PromoCache files = cache();
  for (int32_t i = 0; i < _currentDesc->AppsCount; ++i) {
    if (!forceReplace && files.iconExists(i)) continue;
    RoutineWithData<bool> download(*this, downloadImage(i));
    co_await download.routine;
    if (!download.result()) log.error(prefixed("Failded to load image"));
  }
  if (_currentDesc->Items.empty()) {
    // Nothing to promote: the picture goes and the buttons keep no earlier app's page.
    if (PromoImage) PromoImage->setEnabled(false);
    wireButtons({});
  } else {
    showApp(engine().random("promotion").range(0, static_cast<int32_t>(_currentDesc->Items.size())));
  }
  if (!forceReplace && !updatesChecked()) checkForUpdates();
}

void PromotionHandler::showApp(int32_t index) {
  const AppItem& item = _currentDesc->Items[static_cast<std::size_t>(index)];
  randomNumberofApps = index;
  id = item.Id.value_or("");
  if (TitleText) {
    const bool titleOk = acceptable(item.AppTitle, kMaxTitle);
    if (item.AppTitle && !titleOk) engine().log().error(prefixed("Refusing the title of app " + std::to_string(index)));
    TitleText->text = titleOk ? *item.AppTitle : std::string();
  }
  if (PromoImage) {
    if (id == engine().assets().setting("appId")) {
      PromoImage->setEnabled(false);
    } else {
      PromoImage->setEnabled(true);
      PromoImage->sprite = spriteFromPicture(loadIconPicture(cache().imagePath(index)), engine().log(),
                                             prefixed("no picture for icon " + std::to_string(index)));
    }
  }
  if (acceptable(item.Id, kMaxId) && !id.empty()) {
    wireButtons(getBtnAction(id));
  } else {
    engine().log().error(prefixed("Refusing the store identifier of app " + std::to_string(index)));
    wireButtons({});
  }
}

bool PromotionHandler::acceptable(const std::optional<std::string>& value, std::size_t longest) const {
  return value && value->size() <= longest && !hasControlCharacters(*value);
}

Routine<bool> PromotionHandler::downloadImage(int32_t index) {
  const AppItem& item = _currentDesc->Items[static_cast<std::size_t>(index)];
  // Icons come only from the web: an address of another kind could read the device's own files.
  if (!acceptable(item.IconUrl, kMaxUrl) || !isWebAddress(*item.IconUrl)) {
    engine().log().error(prefixed("Refusing the icon address of app " + std::to_string(index)));
    co_return false;
  }
  WebClient* web = engine().web();
  if (web == nullptr) co_return false;
  std::shared_ptr<WebRequest> request = web->get(*item.IconUrl);
  co_await startRoutine(untilDone(request));
  if (!request->error().empty()) {
    engine().log().error(prefixed("WWW error: " + logValue(request->error())));
    co_return false;
  }
  co_return cache().writeIcon(index, request->bytes());
}

std::function<void()> PromotionHandler::getBtnAction(const std::string& storeId) {
  const std::string link = engine().assets().setting("storeDetailsUrl", "https://play.google.com/store/apps/details") +
                           "?id=" + encodeQueryValue(storeId);
  Engine* e = &engine();
  return [e, link] { e->openUrl(link); };
}

void PromotionHandler::wire(Button* button, const std::function<void()>& action) {
  if (button == nullptr) return;
  for (auto it = wired_.begin(); it != wired_.end();) {
    if (it->button.get() == button) {
      button->removeListener(it->listener);
      it = wired_.erase(it);
    } else {
      ++it;
    }
  }
  if (action) wired_.push_back({Ref<Button>(button), button->addListener(action)});
}

}  // namespace hs
