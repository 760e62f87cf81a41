#pragma once
// The menu scene's conductor: the main panel and the mode choice, the store, settings and quit
// overlays, the coin balance (read afresh every frame), rating and sharing, and the advert
// buttons. When it first runs it writes the first-run settings and arranges the adverts.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace hs {

class MainMenu : public Component {
public:
  static constexpr std::string_view kTypeName = "MainMenu";
  // The advert components are reached by the names their folder registers.
  static constexpr std::string_view kBannerType = "bannerscriptNew";
  static constexpr std::string_view kBannerShowOp = "ToggleMRecVisibility";
  static constexpr std::string_view kMediumLoaderType = "MeduimAdLoader";
  static constexpr std::string_view kMediumHideOp = "HideMrec";
  static constexpr std::string_view kShareSubject = "Hornstorm Game";
  static constexpr std::string_view kShareTitle = "Share this Game with your friend";

  Ref<GameObject> mainPanel;
  Ref<GameObject> modePanel;
  Ref<GameObject> bullSelectionPanel;
  Ref<GameObject> storePanel;
  Ref<GameObject> settingsPanel;
  Ref<GameObject> removeAdsButton;
  Ref<Text> coinsText;
  Ref<GameObject> quitPanel;
  std::vector<Ref<Button>> ADsButton;
  // The ad controller; empty until the adverts are wired, and then the advert buttons do nothing.
  Ref<Component> GpPlugin;
  Ref<Component> bannerscnew;  // kept from the scene data; no operation reads it
  Ref<GameObject> Maincanvas;
  Ref<GameObject> SpinCanvas;

  static void describe(Schema<MainMenu>& s);

  void start() override;
  void update() override;

  void Play();
  void SelectMode(int32_t mode);
  void BackFromModeSelection();
  void OpenthirdMode();
  void OpenStore();
  void OpenSettings();
  void CloseSettings();
  void RateUs();
  void MoreGame();
  void RLinkOpner(const std::string& link);
  void ShareCode();
  void Quit();
  void QuitYes();
  void QuitNo();
  void SeeVideo();
  void RewardedAd();
  void bannn();
  void TurnClaimOffAfterSe();
  void TurnClaimOffAfterSeDelay();

  // The store's web page of this app, from the project settings.
  static std::string ownStorePage(Engine& engine);

private:
  void showCoins();
  int32_t coins = 0;
};

}  // namespace hs
