#pragma once
// The flow both promotion channels share: show the cached list at once, check once per run of
// the app whether the server has a newer one, replace the cache when it has, and show one app
// of the list with its icon and a button that opens its store page. The channels differ only in
// what PromoChannel names, in their buttons and in their own once-per-run flag.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crosspromo/CrossPromoDescriptor.h"
#include "crosspromo/DescriptorReader.h"
#include "crosspromo/PromoCache.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Schema.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hs {

struct PromoChannel {
  std::string_view prefix;      // every log line starts with it
  PromoFileNames files;
  std::string_view urlSetting;  // content/settings.json key of the list's address
};

class PromotionHandler : public Component {
public:
  static constexpr std::string_view KEY_VERSION = DescriptorKeys::KEY_VERSION;
  static constexpr std::string_view KEY_APPLIST = DescriptorKeys::KEY_APPLIST;
  static constexpr std::string_view KEY_ANDROID = DescriptorKeys::KEY_ANDROID;
  // Longest texts taken from a list: anything longer is no title, identifier or address.
  static constexpr std::size_t kMaxTitle = 128;
  static constexpr std::size_t kMaxId = 256;
  static constexpr std::size_t kMaxUrl = 2048;

  bool logOn = false;
  // The list's address; empty takes it from the project setting the channel names.
  std::string configFileUrl;
  // The content folder with the list shipped with the game (descriptor and icons under the
  // channel's own file names): a fresh install shows it before any download.
  std::string bundleFolder;
  Ref<Image> PromoImage;
  Ref<Button> PlayBtn;
  Ref<Text> TitleText;  // shows the promoted app's title when set

  void start() override;

  void loadConfig();
  void checkForUpdates();
  Routine<> DownloadJsonDescriptor();
  Routine<> updateUI(bool forceReplace);
  Routine<bool> downloadImage(int32_t index);
  std::function<void()> getBtnAction(const std::string& id);

  const std::optional<CrossPromoDescriptor>& currentDescriptor() const { return _currentDesc; }
  // A new run of the app: what was said about each channel's list may be said again.
  static void forgetListNotes();
  int32_t shownIndex() const { return randomNumberofApps; }
  const std::string& shownId() const { return id; }

protected:
  explicit PromotionHandler(const PromoChannel& channel) : channel_(channel) {}
  template <class T>
  static void describeShared(Schema<T>& s);

  // The cache replacement rule for a downloaded list, then the new list's UI.
  Routine<> refresh(std::string text);
  virtual bool& updatesChecked() = 0;
  // Hands the store action to the channel's buttons, replacing the one an earlier list gave.
  virtual void wireButtons(const std::function<void()>& action) = 0;
  void wire(Button* button, const std::function<void()>& action);
  std::string prefixed(std::string_view text) const { return std::string(channel_.prefix) + std::string(text); }

private:
  PromoCache cache() const;
  std::filesystem::path dataDir() const;
  // Reads a list text, keeping which list is in use for the lines said once per list.
  std::optional<CrossPromoDescriptor> read(std::string_view text);
  // Whether the line was not yet written for the list in use in this run: a list is read again
  // at every load of the menu, and its faults do not change.
  bool firstTimeForList(const std::string& line);
  void showApp(int32_t index);
  // Hides what belongs to a shown app: picture, title and the buttons' action.
  void showNoApp();
  Routine<> showPicture(int32_t index);
  bool acceptable(const std::optional<std::string>& value, std::size_t longest) const;
  bool iconAddressAcceptable(int32_t index) const;

  const PromoChannel& channel_;
  std::optional<CrossPromoDescriptor> _currentDesc;
  int32_t randomNumberofApps = -1;
  std::string id;
  std::size_t listKey_ = 0;
  // Counts the pictures asked for: one that comes back after a later one was asked for is dropped.
  uint64_t pictureSerial_ = 0;
  struct Wired {
    Ref<Button> button;
    int listener;
  };
  std::vector<Wired> wired_;
};

template <class T>
void PromotionHandler::describeShared(Schema<T>& s) {
  s.field("logOn", static_cast<bool T::*>(&PromotionHandler::logOn));
  s.field("configFileUrl", static_cast<std::string T::*>(&PromotionHandler::configFileUrl));
  s.field("bundleFolder", static_cast<std::string T::*>(&PromotionHandler::bundleFolder));
  s.field("PromoImage", static_cast<Ref<Image> T::*>(&PromotionHandler::PromoImage));
  s.field("PlayBtn", static_cast<Ref<Button> T::*>(&PromotionHandler::PlayBtn));
  s.field("TitleText", static_cast<Ref<Text> T::*>(&PromotionHandler::TitleText));
}

}  // namespace hs
