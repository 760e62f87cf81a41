/*
 * Drives the menu scene by switching panels on and off in answer to bound operations. start()
 * prepares the stored defaults, volume and advert hooks, and update() then only refreshes the coin
 * text. Choices meant for other scenes or panels travel through the preferences store. Advert
 * components are called by operation name through callOperation(), so a missing one is simply
 * passed over. Delayed steps go through invoke(), with the names that describe() registers.
 */
#include "menus/MainMenu.h"

#include "menus/OperationCall.h"
#include "menus/PrefKeys.h"
#include "menus/SoundManager.h"
#include "menus/staticAd.h"
#include "platform/audio/AudioSystem.h"
#include "platform/bridge/AndroidBridge.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Canvas.h"

namespace hs {

namespace {
// Panels left unset in the scene are skipped, so the callers below need no checks of their own.
void show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
constexpr std::string_view kIntentClass = "android.content.Intent";
}  // namespace

void MainMenu::describe(Schema<MainMenu>& s) {
  s.field("mainPanel", &MainMenu::mainPanel);
  s.field("modePanel", &MainMenu::modePanel);
  s.field("bullSelectionPanel", &MainMenu::bullSelectionPanel);
  s.field("storePanel", &MainMenu::storePanel);
  s.field("settingsPanel", &MainMenu::settingsPanel);
  s.field("removeAdsButton", &MainMenu::removeAdsButton);
  s.field("coinsText", &MainMenu::coinsText);
  s.field("quitPanel", &MainMenu::quitPanel);
  s.field("ADsButton", &MainMenu::ADsButton);
  s.field("GpPlugin", &MainMenu::GpPlugin);
  s.field("bannerscnew", &MainMenu::bannerscnew);
  s.field("Maincanvas", &MainMenu::Maincanvas);
  s.field("SpinCanvas", &MainMenu::SpinCanvas);
  s.op("Play", &MainMenu::Play);
  s.op("SelectMode", &MainMenu::SelectMode);
  s.op("BackFromModeSelection", &MainMenu::BackFromModeSelection);
  s.op("OpenthirdMode", &MainMenu::OpenthirdMode);
  s.op("OpenStore", &MainMenu::OpenStore);
  s.op("OpenSettings", &MainMenu::OpenSettings);
  s.op("CloseSettings", &MainMenu::CloseSettings);
  s.op("RateUs", &MainMenu::RateUs);
  s.op("MoreGame", &MainMenu::MoreGame);
  s.op("RLinkOpner", &MainMenu::RLinkOpner);
  s.op("ShareCode", &MainMenu::ShareCode);
  s.op("Quit", &MainMenu::Quit);
  s.op("QuitYes", &MainMenu::QuitYes);
  s.op("QuitNo", &MainMenu::QuitNo);
  s.op("SeeVideo", &MainMenu::SeeVideo);
  s.op("RewardedAd", &MainMenu::RewardedAd);
  s.op("bannn", &MainMenu::bannn);
  s.op("TurnClaimOffAfterSe", &MainMenu::TurnClaimOffAfterSe);
  s.op("TurnClaimOffAfterSeDelay", &MainMenu::TurnClaimOffAfterSeDelay);
}

void MainMenu::start() {
  PreferencesStore& prefs = engine().prefs();
  // A mission paused on its way out would otherwise leave the menu frozen.
  engine().time().setTimeScale(1.0f);
  // Only missing keys are written, so a player's saved 0 for sound survives the next visit to the
  // menu.
  if (!prefs.hasKey(keys::Sound)) prefs.setInt(keys::Sound, 1);
  if (!prefs.hasKey(keys::QualityLevel)) prefs.setInt(keys::QualityLevel, 3);
  showCoins();
  // Comes after the defaults are written: a first run reads 1 here and gets full volume, while a
  // stored 0 mutes.
  engine().audio().setMasterVolume(static_cast<float>(prefs.getInt(keys::Sound)));
  if (prefs.getInt(keys::RemoveAds, 0) == 1) show(removeAdsButton, false);
  // The listeners capture a Ref and test it at each press, not a bare this, so a press that finds
  // the menu gone does nothing.
  Ref<MainMenu> self(this);
  // A further listener: the button's own action stays and runs first.
  for (const Ref<Button>& b : ADsButton) {
    if (!b) continue;
    b->addListener([self] {
      if (MainMenu* m = self.get()) m->SeeVideo();
    });
  }
  callOperation(findLiveComponent(engine(), kMediumLoaderType), kMediumHideOp);
  invoke("bannn", 1.0f);
  invoke("bannn", 3.0f);
}

void MainMenu::update() { showCoins(); }

// Reading the store on every call means that code which changes the balance there need not notify
// the menu; the next update() shows it.
void MainMenu::showCoins() {
  coins = engine().prefs().getInt(keys::Coins, 0);
  if (coinsText) coinsText->text = std::to_string(coins);
}

void MainMenu::Play() {
  show(modePanel, true);
  show(mainPanel, false);
  SoundManager::click();
}

// The mode is stored before the panel is activated, so whatever runs on activation already reads
// the new choice.
void MainMenu::SelectMode(int32_t mode) {
  engine().prefs().setInt(keys::Mode, mode);
  show(bullSelectionPanel, true);
  show(modePanel, false);
  SoundManager::click();
}

void MainMenu::BackFromModeSelection() {
  show(modePanel, false);
  show(mainPanel, true);
  SoundManager::click();
}

void MainMenu::OpenthirdMode() { engine().loadScene("RacingMode"); }

void MainMenu::OpenStore() {
  show(storePanel, true);
  SoundManager::click();
}

void MainMenu::OpenSettings() {
  show(settingsPanel, true);
  SoundManager::click();
}

void MainMenu::CloseSettings() {
  show(settingsPanel, false);
  SoundManager::click();
}

// Static and given the engine, so it needs no menu instance; the page is built from two project
// settings, the store's address and the app's id.
std::string MainMenu::ownStorePage(Engine& engine) {
  Assets& assets = engine.assets();
  return staticAd::storePage(assets.setting("storeDetailsUrl"), assets.setting("appId"));
}

void MainMenu::RateUs() {
  // A rating is given in the store app where there is one; a desktop opens the web page.
  Engine& e = engine();
  if (e.hasStoreApp())
    e.openUrl(staticAd::storePage(e.assets().setting("storeAppDetailsUrl"), e.assets().setting("appId")));
  else
    e.openUrl(ownStorePage(e));
  SoundManager::click();
}

void MainMenu::MoreGame() { SoundManager::click(); }

void MainMenu::RLinkOpner(const std::string& link) { engine().openUrl(link); }

// Sends the store page as plain text through Android's share sheet: it builds a send intent, fills
// in subject and text, wraps it in a chooser and starts that from the current activity. Without a
// bridge it logs and returns before any Java call.
void MainMenu::ShareCode() {
  AndroidBridge* bridge = engine().bridge();
  if (!bridge) {
    engine().log().info("Sharing needs the Android bridge; there is none");
    return;
  }
  JavaObject intentClass = bridge->findClass(kIntentClass);
  JavaObject intent = bridge->newObject(kIntentClass, {});
  // The action and the extra names are read from the Intent class's own constants, so their string
  // values are not repeated here.
  bridge->call(intent, "setAction", {bridge->getStatic(intentClass, "ACTION_SEND")});
  // Android matches receiving apps by this type, so the sheet offers those that accept plain text.
  bridge->call(intent, "setType", {JavaValue("text/plain")});
  bridge->call(intent, "putExtra",
               {bridge->getStatic(intentClass, "EXTRA_SUBJECT"), JavaValue(std::string(kShareSubject))});
  bridge->call(intent, "putExtra",
               {bridge->getStatic(intentClass, "EXTRA_TEXT"), JavaValue(ownStorePage(engine()))});
  JavaObject activity = bridge->currentActivity();
  if (!activity) return;  // no activity to show the sheet in: nothing is shared
  // The chooser is an intent that carries the first one; it makes Android show the list of apps
  // under the given title.
  JavaValue chooser =
      bridge->callStatic(intentClass, "createChooser", {JavaValue(intent), JavaValue(std::string(kShareTitle))});
  bridge->call(activity, "startActivity", {chooser});
}

void MainMenu::Quit() { show(quitPanel, true); }

void MainMenu::QuitYes() { engine().quit(); }

void MainMenu::QuitNo() { show(quitPanel, false); }

void MainMenu::SeeVideo() { callOperation(GpPlugin.get(), "ShowInterstitial"); }

void MainMenu::RewardedAd() {
  // The argument carries its own tag: kind says that the value is the integer in i.
  OpArg first;
  first.kind = ArgKind::Int;
  first.i = 0;
  callOperation(GpPlugin.get(), "ShowRewardedAd", first);
}

// Looks the component up at each call instead of keeping a pointer, so one that comes alive after
// start() is still found by the later call.
void MainMenu::bannn() { callOperation(findLiveComponent(engine(), kBannerType), kBannerShowOp); }

// Leaves the spin canvas up for one more second before the menu takes over.
void MainMenu::TurnClaimOffAfterSe() { invoke("TurnClaimOffAfterSeDelay", 1.0f); }

void MainMenu::TurnClaimOffAfterSeDelay() {
  show(Maincanvas, true);
  // Activating the object does not enable a disabled Canvas component on it, so both are switched
  // on before the spin canvas goes.
  if (Maincanvas)
    if (auto* canvas = Maincanvas->getComponent<Canvas>()) canvas->setEnabled(true);
  show(SpinCanvas, false);
}

}  // namespace hs
