#include "crosspromo/PromotionHandler.h"

#include <map>
#include <set>

#include "crosspromo/PromoSprites.h"
#include "crosspromo/RoutineWithData.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/image/PictureDecoder.h"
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

// What each channel (by its prefix) has said about the list it uses, in this run of the app,
// and the last list it read: the menu reads the cached list at every load, and a long one is
// not parsed again while its text stays the same.
struct ListNotes {
  std::size_t list = 0;
  std::set<std::string> said;
  std::string lastText;
  std::optional<CrossPromoDescriptor> lastRead;
  std::size_t lastListed = 0;
};
std::map<std::string_view, ListNotes>& listNotes() {
  static std::map<std::string_view, ListNotes> notes;
  return notes;
}

}  // namespace

void PromotionHandler::forgetListNotes() { listNotes().clear(); }

std::optional<CrossPromoDescriptor> PromotionHandler::read(std::string_view text) {
  ListNotes& notes = listNotes()[channel_.prefix];
  std::size_t listed = 0;
  std::optional<CrossPromoDescriptor> desc;
  if (notes.lastRead && text == notes.lastText) {
    desc = notes.lastRead;
    listed = notes.lastListed;
  } else {
    desc = readDescriptor(text, engine().log(), channel_.prefix, &listed);
    if (!desc) return desc;
    notes.lastText = std::string(text);
    notes.lastRead = desc;
    notes.lastListed = listed;
  }
  listKey_ = std::hash<std::string_view>{}(text);
  if (listed > static_cast<std::size_t>(desc->AppsCount)) {
    const std::string line = prefixed("The list names " + std::to_string(listed) + " apps; only the first " +
                                      std::to_string(desc->AppsCount) + " are used");
    if (firstTimeForList(line)) engine().log().error(line);
  }
  return desc;
}

bool PromotionHandler::firstTimeForList(const std::string& line) {
  ListNotes& notes = listNotes()[channel_.prefix];
  if (notes.list != listKey_) {
    notes.list = listKey_;
    notes.said.clear();
  }
  return notes.said.insert(line).second;
}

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
  if (std::optional<std::string> text = cache().readDescriptor()) _currentDesc = read(*text);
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
  const std::size_t shownList = listKey_;
  std::optional<CrossPromoDescriptor> fresh = read(text);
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
      listKey_ = shownList;
      co_return;
    }
    for (int32_t i = fresh->AppsCount; i < currentCount; ++i)
      if (files.iconExists(i)) files.deleteIcon(i);
  } else if (logOn) {
    log.info(prefixed("First time file load"));
  }
  // A list that cannot be stored is not used either: the next run would not find it.
  if (!files.writeDescriptor(text)) {
    listKey_ = shownList;
    co_return;
  }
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
    if (!iconAddressAcceptable(i)) {
      // The same list has the same faults at every load of the menu: said once.
      const std::string refusal = prefixed("Refusing the icon address of app " + std::to_string(i));
      if (firstTimeForList(refusal)) {
        log.error(refusal);
        log.error(prefixed("Failded to load image"));
      }
      continue;
    }
    RoutineWithData<bool> download(*this, downloadImage(i));
    co_await download.routine;
    if (!download.result()) log.error(prefixed("Failded to load image"));
  }
  if (_currentDesc->Items.empty()) {
    showNoApp();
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
    ++pictureSerial_;
    if (id == engine().assets().setting("appId")) {
      PromoImage->setEnabled(false);
    } else {
      PromoImage->setEnabled(true);
      // The earlier app's picture goes at once; this app's comes once it is decoded.
      PromoImage->sprite = nullptr;
      startRoutine(showPicture(index));
    }
  }
  if (acceptable(item.Id, kMaxId) && !id.empty()) {
    wireButtons(getBtnAction(id));
  } else {
    engine().log().error(prefixed("Refusing the store identifier of app " + std::to_string(index)));
    wireButtons({});
  }
}

void PromotionHandler::showNoApp() {
  // Nothing to promote: no picture, no title and no earlier app's page behind the buttons.
  ++pictureSerial_;
  randomNumberofApps = -1;
  id.clear();
  if (PromoImage) {
    PromoImage->setEnabled(false);
    PromoImage->sprite = nullptr;
  }
  if (TitleText) TitleText->text.clear();
  wireButtons({});
}

Routine<> PromotionHandler::showPicture(int32_t index) {
  const uint64_t serial = pictureSerial_;
  std::string why;
  std::shared_ptr<Picture> picture;
  if (std::optional<std::string> bytes = cache().readIcon(index, &why)) {
    const std::string name = cache().imagePath(index).filename().string();
    if (PictureDecoder* decoder = engine().pictures()) {
      std::shared_ptr<PictureJob> job = decoder->decode(std::move(*bytes));
      while (!job->isDone()) co_await nextFrame();
      picture = job->picture();
      if (!picture) why = name + ": " + job->error();
    } else {
      std::string error;
      picture = decodeImage(
          std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), error);
      if (!picture) why = name + ": " + error;
    }
  }
  // Another app (or none) was shown meanwhile: this picture is no longer wanted.
  if (serial != pictureSerial_ || !PromoImage) co_return;
  PromoImage->sprite = spriteOfPicture(std::move(picture), engine().log(),
                                       prefixed("no picture for icon " + std::to_string(index) + ": " + why));
}

bool PromotionHandler::iconAddressAcceptable(int32_t index) const {
  const AppItem& item = _currentDesc->Items[static_cast<std::size_t>(index)];
  return acceptable(item.IconUrl, kMaxUrl) && isWebAddress(*item.IconUrl);
}

bool PromotionHandler::acceptable(const std::optional<std::string>& value, std::size_t longest) const {
  return value && value->size() <= longest && !hasControlCharacters(*value);
}

Routine<bool> PromotionHandler::downloadImage(int32_t index) {
  const AppItem& item = _currentDesc->Items[static_cast<std::size_t>(index)];
  // Icons come only from the web: an address of another kind could read the device's own files.
  if (!iconAddressAcceptable(index)) {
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
