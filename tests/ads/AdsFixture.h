#pragma once
// The game's runtime with the scripted ad network, an empty scene to put advert components on,
// and a recording Android bridge for the toasts.

#include <gtest/gtest.h>

#include <string>

#include "menus/PrefKeys.h"
#include "menus/scaffolding/GameFixture.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/bridge/RecordingBridge.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs::test {

struct AdsFixture : GameFixture {
  AdsFixture() {
    engine().setBridge(&bridge);
    rt().log.clear();
  }
  ~AdsFixture() { engine().setBridge(nullptr); }

  ScriptedAdNetwork& net() { return static_cast<ScriptedAdNetwork&>(*rt().ads); }
  const AdSettings& ids() { return net().settings(); }

  // A component on an object of its own in the current scene; it first runs in the next frame.
  template <class T>
  T* add(const std::string& name = "Ads") {
    return engine().createObject(name)->addComponent<T>();
  }
  // The SDK initialised before anything else runs, as when an earlier scene started it.
  void initialiseSdk() {
    net().setSdkKey(ids().sdkKey);
    net().initialize();
    frames(1);
  }
  void frames(int n = 1) { rt().frames(n); }
  // Runs frames of 0.1 s until the condition holds; the game seconds that took, or -1.
  template <class F>
  double secondsUntil(F condition, double limit = 100.0) {
    double start = engine().time().time();
    while (engine().time().time() - start < limit) {
      rt().frames(1, 0.1f);
      if (condition()) return engine().time().time() - start;
    }
    return -1.0;
  }
  std::size_t logged(const std::string& line) { return rt().log.count(line); }
  int coins() { return rt().prefs->getInt(keys::Coins, 0); }
  int toasts() {
    bridge.runUiThread();
    int n = 0;
    for (const auto& l : bridge.lines())
      if (l.find("makeText") != std::string::npos) ++n;
    return n;
  }

  RecordingBridge bridge;
};

}  // namespace hs::test
