#pragma once
// The engine: owns the scenes and their objects, the update lists, time, routines and delayed
// calls, and runs the frame in one fixed order (see frame()).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ComponentType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneList.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/math/Random.h"

namespace hs {

class Log;
class PreferencesStore;
class AudioSystem;
class Assets;
class PhysicsBridge;
class UrlOpener;
class AndroidBridge;
class WallClock;
class Culture;
class WebClient;
class PictureDecoder;
class NetworkSwitch;
class AdNetwork;

struct EngineServices {
  Log& log;
  PreferencesStore& prefs;
  AudioSystem& audio;
  Assets& assets;
  const ComponentTypes& types;
  const SceneList& scenes;
};

// A scene load that lets the current scene run on until the new one is ready.
struct AsyncLoad {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

// Pixels the UI keeps clear at each edge of the window.
struct UiInsets {
  float top = 0.0f;
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  bool operator==(const UiInsets&) const = default;
};

class Engine {
public:
  explicit Engine(EngineServices services, uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame of the given real duration (capped at 1/3 s), in the engine's fixed order.
  void frame(float realSeconds);

  // --- services
  Log& log() const { return services_.log; }
  PreferencesStore& prefs() const { return services_.prefs; }
  AudioSystem& audio() const { return services_.audio; }
  Assets& assets() const { return services_.assets; }
  const ComponentTypes& types() const { return services_.types; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Random& random() { return random_; }
  // A sequence of its own for one feature, made from the game's seed and the stream's name, so
  // that a feature drawing more or fewer values never shifts what another one draws.
  Random& random(std::string_view stream);
  Scheduler& scheduler() { return scheduler_; }
  void setPhysics(PhysicsBridge* physics) { physics_ = physics; }
  PhysicsBridge* physics() const { return physics_; }

  // Rendering quality level of the project, 0 to 2; the front-end reads it every frame.
  int qualityLevel() const { return qualityLevel_; }
  void setQualityLevel(int level);
  // Screen size in pixels as the front-end reports it (the headless runner keeps 1280 × 720).
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void setScreenSize(int width, int height) { screenWidth_ = width; screenHeight_ = height; }
  // Pixels at the window's edges that the UI is laid out clear of (the adverts' areas while they
  // show); the canvases fit the rest.
  void setUiInsets(UiInsets insets) { uiInsets_ = insets; }
  const UiInsets& uiInsets() const { return uiInsets_; }
  static constexpr int kSleepNever = -1;
  int sleepTimeout() const { return sleepTimeout_; }
  void setSleepTimeout(int value) { sleepTimeout_ = value; }
  // Opens a web or store address through the platform; logged when no opener is set.
  void setUrlOpener(UrlOpener* opener) { urlOpener_ = opener; }
  void openUrl(const std::string& url);
  bool hasStoreApp() const;
  // The way into the Android system (share sheet, toasts, activity); empty when there is none.
  void setBridge(AndroidBridge* bridge) { bridge_ = bridge; }
  AndroidBridge* bridge() const { return bridge_; }
  // The local date and time and the player's culture (the runtime sets both; empty before).
  void setClock(WallClock* clock, Culture* culture) { clock_ = clock; culture_ = culture; }
  WallClock* clock() const { return clock_; }
  Culture* culture() const { return culture_; }
  // Web requests and the network state (cross-promotion); empty when the program has none.
  void setWeb(WebClient* web) { web_ = web; }
  WebClient* web() const { return web_; }
  // Downloaded pictures decode here and come back at the platform-events step; empty: none.
  void setPictures(PictureDecoder* pictures) { pictures_ = pictures; }
  PictureDecoder* pictures() const { return pictures_; }
  void setNetwork(NetworkSwitch* network) { network_ = network; }
  NetworkSwitch* network() const { return network_; }
  // The app's own writable folder that survives restarts; empty when the program keeps none.
  void setPersistentDataPath(std::filesystem::path dir) { persistentDataPath_ = std::move(dir); }
  const std::filesystem::path& persistentDataPath() const { return persistentDataPath_; }
  // The ad mediation network; its events reach the game at step 1 of every frame. Empty: none.
  // The engine knows the network only by the step it runs (the ad layer is built on the engine,
  // not the other way round).
  void setAdNetwork(AdNetwork* network, std::function<void(Engine&, float)> deliverEvents) {
    adNetwork_ = network;
    adEvents_ = std::move(deliverEvents);
  }
  AdNetwork* adNetwork() const { return adNetwork_; }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Run by a developer (--dev): screens meant for testing the game show themselves.
  void setDeveloperMode(bool on) { developerMode_ = on; }
  bool developerMode() const { return developerMode_; }

  // --- scenes
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Synchronous loads take effect at the end of the current frame. Names are case-insensitive.
  bool loadScene(int buildIndex);
  bool loadScene(std::string_view name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  // Loads at once, outside the frame (start-up, tests).
  bool loadSceneNow(std::string_view name);
  bool loadSceneNow(int buildIndex);
  void keepAcrossScenes(GameObject& object);
  std::size_t sceneLoads() const { return sceneLoads_; }

  // --- objects
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  GameObject* instantiate(const TemplateRef& source, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  GameObject* instantiate(const TemplateRef& source, GameObject* parent = nullptr);
  void destroy(GameObject* object, float delaySeconds = 0.0f);
  // Among live objects that are active in the hierarchy, in every loaded scene and the
  // persistent set. A name with "/" is a path from a root.
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  Component* findObjectOfType(const ComponentType& type) const;
  template <class T>
  T* findObjectOfType() const {
    return static_cast<T*>(findObjectOfType(componentTypeOf<T>()));
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    forEachActive([&](GameObject& o) {
      for (auto* t : o.getComponents<T>()) out.push_back(t);
    });
    return out;
  }
  // Any object, active or not, by path from a root (scenario runner, scene references).
  GameObject* findByPath(std::string_view path) const;

  // Walks every live object, active or not (renderer, scenario dumps).
  void forEachObject(const std::function<void(GameObject&)>& fn) const;
  void forEachActive(const std::function<void(GameObject&)>& fn) const;

  // --- used by the lifecycle machinery (GameObject, Component, SceneLoader)
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void enableComponent(Component& c);
  void disableComponent(Component& c, bool stopRoutines);
  // Puts a freshly built tree into the world: wakes and enables what is active, in tree order.
  void placeInWorld(GameObject& root);
  void placeSceneInWorld(Scene& scene);

  // Hooks of the frame for the front-end and the physics bridge.
  std::function<void()> onPlatformEvents;
  std::function<void()> onRender;
  // Further sources polled at the platform-events step after onPlatformEvents (web completions).
  void addPlatformEventSource(std::function<void()> poll) { platformEventSources_.push_back(std::move(poll)); }

  std::size_t updateListSize() const { return updateList_.size(); }

private:
  struct TimedDestroy {
    Ref<GameObject> object;
    double due;
  };
  struct PendingLoad {
    const SceneEntry* entry = nullptr;
    std::shared_ptr<AsyncLoad> async;
    uint64_t requestedFrame = 0;
  };

  void runFixedSteps();
  void runStarts();
  void walk(std::vector<Component*>& list, void (Component::*hook)());
  void compact(std::vector<Component*>& list, int32_t Component::*slot);
  void addToLists(Component& c);
  void removeFromLists(Component& c);
  void flushDestroys();
  void tearDown(GameObject& object);
  void switchScene();
  void requestLoad(const SceneEntry* entry, std::shared_ptr<AsyncLoad> async);
  bool requestKnown(const SceneEntry* entry, const std::string& asked, std::shared_ptr<AsyncLoad> async);
  void markInWorld(GameObject& object, bool parentActive);
  void wakeTree(GameObject& object);
  std::unique_ptr<Scene> buildScene(const SceneEntry& entry);

  EngineServices services_;
  Time time_;
  Input input_;
  uint64_t seed_;
  Random random_;
  std::map<std::string, Random, std::less<>> streams_;
  Scheduler scheduler_;
  PhysicsBridge* physics_ = nullptr;
  UrlOpener* urlOpener_ = nullptr;
  AndroidBridge* bridge_ = nullptr;
  WallClock* clock_ = nullptr;
  Culture* culture_ = nullptr;
  WebClient* web_ = nullptr;
  PictureDecoder* pictures_ = nullptr;
  NetworkSwitch* network_ = nullptr;
  std::filesystem::path persistentDataPath_;
  std::vector<std::function<void()>> platformEventSources_;
  AdNetwork* adNetwork_ = nullptr;
  std::function<void(Engine&, float)> adEvents_;
  double fixedAccumulator_ = 0.0;

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;

  std::vector<Component*> fixedList_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateList_;
  bool listsDirty_ = false;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<PendingLoad> pendingLoads_;
  std::size_t sceneLoads_ = 0;

  int qualityLevel_ = 2;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  int sleepTimeout_ = 0;
  bool quitRequested_ = false;
  bool developerMode_ = false;
  UiInsets uiInsets_;
};

}  // namespace hs
