#pragma once
// The real menu scene with a recording Android bridge and URL opener, and stand-ins for the
// advert components the menu reaches by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MainMenu.h"
#include "menus/scaffolding/GameFixture.h"
#include "platform/bridge/RecordingBridge.h"
#include "platform/engine/GameObject.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace hs::test {

inline std::vector<std::string>& adCalls() {
  static std::vector<std::string> list;
  return list;
}

class FakeAdController : public Component {
public:
  static constexpr std::string_view kTypeName = "FakeAdController";
  static void describe(Schema<FakeAdController>& s) {
    s.op("ShowInterstitial", &FakeAdController::ShowInterstitial);
    s.op("ShowRewardedAd", &FakeAdController::ShowRewardedAd);
  }
  void ShowInterstitial() { adCalls().push_back("ShowInterstitial"); }
  void ShowRewardedAd(int32_t index) { adCalls().push_back("ShowRewardedAd " + std::to_string(index)); }
};

class FakeBanner : public Component {
public:
  static constexpr std::string_view kTypeName = "bannerscriptNew";
  static void describe(Schema<FakeBanner>& s) { s.op("ToggleMRecVisibility", &FakeBanner::Toggle); }
  void Toggle() { adCalls().push_back("banner at " + std::to_string(engine().time().time())); }
};

class FakeMediumLoader : public Component {
public:
  static constexpr std::string_view kTypeName = "MeduimAdLoader";
  static void describe(Schema<FakeMediumLoader>& s) { s.op("HideMrec", &FakeMediumLoader::Hide); }
  void Hide() { adCalls().push_back("hide medium rectangle"); }
};

struct MenuFixture : GameFixture {
  explicit MenuFixture(std::filesystem::path dataDir = {}) : GameFixture(std::move(dataDir)) {
    engine().setBridge(&bridge);
    engine().setUrlOpener(&opener);
    rt().types.add<FakeAdController>();
    rt().types.add<FakeBanner>();
    rt().types.add<FakeMediumLoader>();
    adCalls().clear();
  }
  ~MenuFixture() {
    engine().setBridge(nullptr);
    engine().setUrlOpener(nullptr);
  }

  // A stand-in that survives scene changes, as the real advert placements do.
  template <class T>
  T* persistent(const std::string& name) {
    GameObject* o = engine().createObject(name);
    engine().keepAcrossScenes(*o);
    return o->addComponent<T>();
  }

  // Loads the menu scene; its components wake now and first run in the next frame.
  void open() { ASSERT_TRUE(engine().loadSceneNow("Home")); }
  // Loads and runs the first frame.
  void start() {
    open();
    rt().frames(1);
  }

  GameObject* at(const std::string& path) {
    GameObject* o = engine().findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  bool active(const std::string& path) {
    GameObject* o = at(path);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& path) {
    GameObject* o = at(path);
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "<no text>";
  }
  // Presses as a player would; false when the button cannot be pressed.
  bool press(const std::string& path) {
    GameObject* o = at(path);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    EXPECT_NE(b, nullptr) << path;
    return b && b->press();
  }
  MainMenu& menu() { return *at("MenuController")->getComponent<MainMenu>(); }
  int clicks() { return played("click"); }
  PreferencesStore& prefs() { return *rt().prefs; }
  // Warnings and errors written so far.
  std::vector<std::string> problems() {
    std::vector<std::string> out;
    for (const auto& l : rt().log.lines())
      if (l.level != LogLevel::Info) out.push_back(l.text);
    return out;
  }

  RecordingBridge bridge;
  RecordingUrlOpener opener;
};

}  // namespace hs::test
