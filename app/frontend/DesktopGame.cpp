#include "DesktopGame.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "AdOverlay.h"
#include "AutoplayDemo.h"
#include "PointerRouter.h"
#include "ModelLibrary.h"
#include "PageReport.h"
#include "SceneExtractor.h"
#include "StoreWatch.h"
#include "UiExtractor.h"
#include "desktop/FrameFences.h"
#include "desktop/FramePacer.h"
#include "desktop/Renderer3D.h"
#include "desktop/Screenshot.h"
#include "desktop/TextLayout.h"
#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Assets.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/bridge/DesktopBridge.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace hs {

// The window's pointer ids go into the engine's input as they are.
static_assert(WindowEvent::kMousePointer == Input::kMousePointer);

namespace {

constexpr const char* kLinkNotOpened = "This link couldn't be opened: no web browser was found";

std::string engineKey(const std::string& sdlName) {
  std::string k;
  for (char c : sdlName) k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

// The system's notices (a toast, the share sheet's stand-in, a link that could not be opened):
// along the bottom edge, below the menus' bottom row, newest lowest; each box grows with its
// text, so a long one wraps inside it instead of running out over the controls.
void drawNotices(const DesktopBridge& bridge, const UiFonts& fonts, int width, int height, UiDrawList& list) {
  const float scale = static_cast<float>(height) / 720.0f;
  const float boxWidth = std::min(static_cast<float>(width) - 24.0f * scale, 660.0f * scale);
  const float pad = 14.0f * scale;
  float bottom = static_cast<float>(height) - 10.0f * scale;
  const auto& all = bridge.notices().notices();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const auto& n = *it;
    float alpha = std::min(1.0f, n.remaining / 0.4f);
    UiText t;
    t.text = n.text;
    t.pixelSize = 22.0f * scale;
    t.colour = Vec4(1.0f, 1.0f, 1.0f, alpha);
    t.hAlign = UiHAlign::Centre;
    t.vAlign = UiVAlign::Middle;
    t.wrap = true;  // a store notice carries the system's reason, which may run long
    t.richText = false;
    const UiRectF inner{0.0f, 0.0f, boxWidth - 2.0f * pad, 1000.0f * scale};
    const Vec2 size = layoutText(parseRichText(t.text, t.colour, false), fonts, t.pixelSize, inner, t.hAlign,
                                 UiVAlign::Top, true).size;
    const float boxHeight = std::max(48.0f * scale, size.y + 2.0f * pad * 0.7f);
    UiRectF r{static_cast<float>(width) * 0.5f - boxWidth * 0.5f, bottom - boxHeight, boxWidth, boxHeight};
    list.add(UiFilledRect{r, Vec4(0.08f, 0.08f, 0.1f, 0.9f * alpha), 16.0f * scale});
    t.rect = {r.x + pad, r.y, r.width - 2.0f * pad, r.height};
    list.add(t);
    bottom = r.y - 8.0f * scale;
  }
}

// For demos and screenshots: puts one full-screen advert of the format up as soon as the network
// has one loaded.
void showAdvertWhenReady(AdNetwork& network, const std::string& format, bool& done) {
  if (done || format.empty() || network.fullScreen()) return;
  const AdSettings& ids = network.settings();
  if (format == "interstitial" && network.isInterstitialReady(ids.interstitialAdUnitId)) {
    network.showInterstitial(ids.interstitialAdUnitId);
    done = true;
  } else if (format == "rewarded" && network.isRewardedAdReady(ids.rewardedAdUnitId)) {
    network.showRewardedAd(ids.rewardedAdUnitId);
    done = true;
  }
}

// A press asked for on the command line, as a player makes it: a click at the middle of the
// element where it is drawn, through the same hit test as the mouse (so a closed control, or one
// covered by another, behaves as it would under a finger).
void pressAt(Engine& engine, PointerRouter& router, Log& log, const std::string& path) {
  GameObject* object = engine.findByPath(path);
  RectTransform* rect = object ? object->getComponent<RectTransform>() : nullptr;
  if (!rect || !object->activeInHierarchy()) {
    log.warning("--press: nothing on screen at \"" + path + "\"");
    return;
  }
  const RectTransform::Box box = rect->windowBox();
  const Vec2 centre = box.min + box.size * 0.5f;
  router.down(0, 0, centre);
  router.up(0, 0, centre);
}

}  // namespace

bool desktopAvailable() {
  Log quiet;
  quiet.setEcho(false);
  Window window(quiet);
  WindowConfig config;
  config.hidden = true;
  config.width = 64;
  config.height = 64;
  return window.open(config);
}

// Everything one windowed game holds, and its frame: the desktop calls frame() in a loop and
// sleeps as the pacer says between calls; the browser calls it from its animation frames, so
// nothing here ever waits.
namespace {

struct WindowedSession {
  using Clock = std::chrono::steady_clock;
  enum class Step { Again, Stop };

  explicit WindowedSession(const DesktopOptions& o) : options(o) {}

  // Returns the exit status to stop with, or -1 once the game is ready for its first frame.
  int start(GameOptions gameOptions) {
    gameOptions.audioFactory = [](Log& log) { return std::make_unique<SdlAudioBackend>(log); };
    game = makeGame(std::move(gameOptions));
    Engine& engine = *game->engine;
    Log& log = game->log;

    window = std::make_unique<Window>(log);
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.hidden = options.hidden;
    config.gles = options.gles;
    config.vsync = options.fps < 0;
    if (!window->open(config)) {
      log.error("No window could be opened; try --headless");
      return 2;
    }
    renderer = std::make_unique<Renderer3D>(log);
    renderer->init();
    ui = std::make_unique<UiRenderer>(log);
    ui->init();
    models = std::make_unique<ModelLibrary>(game->assets->contentDir() / "models", log);

    bridge = std::make_unique<DesktopBridge>(log);
    opener = std::make_unique<SystemUrlOpener>(log);
    engine.setBridge(bridge.get());
    engine.setUrlOpener(opener.get());
    // A link nothing could open (no browser on this machine) says so where the player looks.
    opener->setFailureHandler([bridge = bridge.get()](const std::string&) { bridge->notices().show(kLinkNotOpened, 4.0f); });
    router = std::make_unique<PointerRouter>(engine);
    engine.input().setPointerSink(router.get());

    // The window shows the adverts and the player closes them; a network without a window closes
    // its own, and so does it while the autopilot plays the demo (nobody is there to close them).
    if (AdNetwork* network = game->ads.get()) {
      if (auto* simulated = dynamic_cast<SimulatedAdNetwork*>(network)) simulated->setAttended(!options.autoplay);
      adverts = std::make_unique<AdOverlay>(*network, AdOverlay::loadCards(game->assets->contentDir() / "adcards.json", log));
    }

    std::string firstScene = options.startScene;
    if (options.autoplay) {
      demo.begin(*game);
      if (firstScene.empty()) firstScene = "GamePlay";
    }
    bool started = firstScene.empty() ? engine.loadSceneNow(0) : engine.loadSceneNow(firstScene);
    if (!started) return 1;

    last = Clock::now();
    fixedTime = !options.screenshot.empty();
    pacer = std::make_unique<FramePacer>(PacingConfig{options.fps, window->refreshRate(), window->vsync()});
    return -1;
  }

  void pause(bool paused) {
    Engine& engine = *game->engine;
    if (paused && !focusPaused && !fixedTime) {
      focusPaused = true;
      scaleBeforePause = engine.time().timeScale();
      engine.time().setTimeScale(0.0f);
      game->audio->setPaused(true);
    } else if (!paused && focusPaused) {
      focusPaused = false;
      engine.time().setTimeScale(scaleBeforePause);
      game->audio->setPaused(false);
    }
  }

  // One frame: events, the engine, drawing. `resume` is when the desktop's loop should call
  // again.
  Step frame() {
    Engine& engine = *game->engine;
    Log& log = game->log;
    if (engine.quitRequested() || (options.stop && options.stop())) return Step::Stop;
    resume = Clock::now();
#ifdef __EMSCRIPTEN__
    const double frameStart = emscripten_get_now();
#endif
    PixelSize size = window->drawableSize();
    engine.setScreenSize(size.width, size.height);
    auto flip = [&](Vec2 p) { return Vec2(p.x, static_cast<float>(size.height) - p.y); };
    for (const WindowEvent& e : window->pollEvents()) {
      switch (e.type) {
        case WindowEventType::PointerDown:
          if (adverts && adverts->press(e.position, size.width, size.height)) {
            advertPointers.insert(e.pointerId);
          } else {
            engine.input().pointerDown(e.pointerId, e.button, flip(e.position));
          }
          break;
        case WindowEventType::PointerMove:
          if (!advertPointers.count(e.pointerId)) engine.input().pointerMove(e.pointerId, flip(e.position));
          break;
        case WindowEventType::PointerUp:
          if (!advertPointers.erase(e.pointerId)) engine.input().pointerUp(e.pointerId, e.button, flip(e.position));
          break;
        case WindowEventType::KeyDown:
          if (e.repeat) break;
          if (e.key == "Escape" || e.key == "AC Back") {
            if (!(adverts && adverts->back())) PointerRouter::pressBack(engine);
          } else if (e.key == "F11") {
            window->setFullscreen(!window->fullscreen());
          } else if (std::string k = engineKey(e.key); options.debugKeys || (k != "p" && k != "o")) {
            engine.input().setKey(k, true);
          }
          break;
        case WindowEventType::KeyUp: engine.input().setKey(engineKey(e.key), false); break;
        case WindowEventType::FocusLost: pause(true); break;
        case WindowEventType::FocusGained: pause(false); break;
        // A phone app is paused when it leaves the screen; so is the game in a hidden tab.
        case WindowEventType::Hidden:
          onScreen = false;
          if (kHiddenPauses) pause(true);
          break;
        case WindowEventType::Shown:
          onScreen = true;
          if (kHiddenPauses) pause(false);
          break;
        case WindowEventType::Quit: engine.quit(); break;
        default: break;
      }
    }
    auto now = Clock::now();
    float dt = fixedTime ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
    // A browser that stopped calling (a tab in the background) must not bring one huge step.
    if (kHiddenPauses) dt = std::min(dt, 0.25f);
    last = now;
    if (adverts) showAdvertWhenReady(*game->ads, options.advert, advertShown);
    if (options.beforeFrame) options.beforeFrame(engine);
    while (nextPress < options.presses.size() && engine.time().realtime() + 1e-6 >= options.presses[nextPress].at) {
      if (options.presses[nextPress].path == "advert-close") {
        if (!(adverts && adverts->back())) log.warning("--press: no advert to close");
      } else {
        pressAt(engine, *router, log, options.presses[nextPress].path);
      }
      ++nextPress;
    }
    engine.frame(dt);
    if (options.autoplay) demo.frame(engine);
    pageReport.frame();
    game->audio->update(engine.time().unscaledDeltaTime());
    bridge->update(engine.time().unscaledDeltaTime());
    storeWatch.frame(*game->prefs, bridge->notices(), engine.time().unscaledDeltaTime());
    opener->reapExited();

    // A screenshot run only needs the frame it keeps: the game's state never depends on drawing.
    // Two frames are drawn, as a quality change takes effect on the frame after it is set.
    double shownAt = engine.time().realtime();
    bool shotNow = fixedTime && shownAt + 1e-6 >= options.screenshotAt;
    if (fixedTime && shownAt + 1.0 / 60.0 + 1e-6 < options.screenshotAt) return Step::Again;
    // The mixer plays on its own thread, so sound goes on smoothly through the sleep.
    if (!onScreen && !fixedTime) {
      resume = pacer->next(Clock::now(), false);
      return Step::Again;
    }

#ifdef __EMSCRIPTEN__
    // Where the frame's time goes, for the benchmarks: the simulation so far, the drawing below.
    const double drawStart = emscripten_get_now();
    EM_ASM({ Module.hsSimMs = $0 - $1; }, drawStart, frameStart);
#endif
    renderer->setQuality(options.quality >= 0 ? options.quality : engine.qualityLevel());
    extractRenderScene(engine, scene, static_cast<float>(size.width) / std::max(1, size.height), models.get());
    renderer->render(scene, size.width, size.height);
    extractUi(engine, UiExtractOptions{size.width, size.height}, overlay);
    if (adverts) adverts->draw(size.width, size.height, overlay);
    drawNotices(*bridge, ui->fonts(), size.width, size.height, overlay);
    ui->render(overlay, size.width, size.height);

    if (shotNow) {
      RgbaImage image = captureFrame(log, size.width, size.height);
      status = writePng(log, options.screenshot, image) ? 0 : 1;
      return Step::Stop;
    }
#ifdef __EMSCRIPTEN__
    EM_ASM({ Module.hsDrawMs = $0 - $1; }, emscripten_get_now(), drawStart);
#endif
    window->present();
    fences.framePresented();
    if (options.presented) options.presented(fences.unfinished());
    if (options.exitAfterFirstFrame) return Step::Stop;
    if (!fixedTime) resume = pacer->next(Clock::now(), true);
    return Step::Again;
  }

  void finish() {
    game->engine->input().setPointerSink(nullptr);
    game->engine->setBridge(nullptr);
    game->engine->setUrlOpener(nullptr);
  }

#ifdef __EMSCRIPTEN__
  static constexpr bool kHiddenPauses = true;
#else
  static constexpr bool kHiddenPauses = false;
#endif

  DesktopOptions options;
  std::unique_ptr<Runtime> game;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer3D> renderer;
  std::unique_ptr<UiRenderer> ui;
  std::unique_ptr<ModelLibrary> models;
  std::unique_ptr<DesktopBridge> bridge;
  std::unique_ptr<SystemUrlOpener> opener;
  std::unique_ptr<PointerRouter> router;
  std::unique_ptr<AdOverlay> adverts;
  std::set<int> advertPointers;  // presses an advert took: their moves and release stay with it
  bool advertShown = false;
  AutoplayDemo demo;
  PageReport pageReport;
  StoreWatch storeWatch;
  Clock::time_point last;
  Clock::time_point resume;
  bool fixedTime = false;
  bool focusPaused = false;
  // A hidden window was asked for (screenshots): it draws all the same. One the player hides
  // or minimises draws nothing until it is back.
  bool onScreen = true;
  std::unique_ptr<FramePacer> pacer;
  FrameFences fences;
  std::size_t nextPress = 0;
  float scaleBeforePause = 1.0f;
  RenderScene scene;
  UiDrawList overlay;
  int status = 0;
};

}  // namespace

int runDesktop(GameOptions gameOptions, const DesktopOptions& options) {
#ifdef __EMSCRIPTEN__
  // The browser's animation frames drive the game from here on: the session lives as long as
  // the page, and this call never returns to its caller.
  auto* session = new WindowedSession(options);
  if (int status = session->start(std::move(gameOptions)); status >= 0) return status;
  emscripten_set_main_loop_arg(
      [](void* s) {
        auto* self = static_cast<WindowedSession*>(s);
        const double start = emscripten_get_now();
        const WindowedSession::Step step = self->frame();
        // The frame's own time on the main thread (simulation and drawing), for the benchmarks.
        EM_ASM({ Module.hsFrameMs = $0; }, emscripten_get_now() - start);
        if (step == WindowedSession::Step::Stop) {
          self->finish();
          emscripten_cancel_main_loop();
          // A page cannot close its own tab: it says how to play again instead (index.html).
          EM_ASM({ if (Module.hsStopped) Module.hsStopped(); });
        }
      },
      session, 0, true);
  return 0;
#else
  WindowedSession session(options);
  if (int status = session.start(std::move(gameOptions)); status >= 0) return status;
  while (session.frame() == WindowedSession::Step::Again) std::this_thread::sleep_until(session.resume);
  session.finish();
  return session.status;
#endif
}

}  // namespace hs
