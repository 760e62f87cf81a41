// The cross-promotion's costs on the main thread:
// - reading a promotion list of 1,000 apps, and one of 30,000 (about all a 4 MiB download or
//   cache file holds; read up to its first 1,000);
// - decoding a 512 × 512 icon, PNG and JPEG, and refusing a 4096 × 4096 progressive JPEG that
//   repeats its last scan 966 times (decoded off the frame in the game; this is the worker's cost);
// - loading the menu scene with both promotions shown, on a fresh install (the shipped lists are
//   copied into the data folder) and from the cache, with no network and with a server that
//   accepts the connection and never answers. The target is the gameplay scene's load target,
//   under 150 ms: the handlers never wait for the network inside a frame.

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/EncodedImages.h"
#include "GameSetup.h"
#include "crosspromo/DescriptorReader.h"
#include "crosspromo/SelfCrossPromotionHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/image/ImageDecoder.h"
#include "platform/ui/Image.h"

namespace {

using namespace hs;
using Clock = std::chrono::steady_clock;

std::filesystem::path contentDir() { return std::filesystem::path(HS_SOURCE_DIR) / "content"; }

std::string listOf(int apps) {
  std::string text = "{\"Version\": 7, \"AppsList-Android\": [";
  for (int i = 0; i < apps; ++i) {
    if (i > 0) text += ", ";
    const std::string n = std::to_string(i);
    text += "{\"AppTitle\": \"Promoted Game " + n + "\", \"IconUrl\": \"https://promo.hornstorm.example/icons/" + n +
            ".png\", \"Id\": \"com.hornstorm.game" + n + "\"}";
  }
  return text + "]}";
}

void BM_ParseDescriptor(benchmark::State& state) {
  const std::string text = listOf(static_cast<int>(state.range(0)));
  Log log;
  log.setEcho(false);
  log.setCapture(false);
  for (auto _ : state) {
    auto desc = SelfCrossPromotionHandler::parseResponse(text, log);
    benchmark::DoNotOptimize(desc);
    if (!desc || desc->AppsCount != std::min<int64_t>(state.range(0), kMaxListedApps))
      state.SkipWithError("the list did not read");
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseDescriptor)->Arg(1000)->Arg(30000)->ArgNames({"apps"})->Unit(benchmark::kMicrosecond);

// An icon-like picture: soft gradients with some noise, so neither format compresses it to nothing.
std::vector<std::uint8_t> iconPixels(int side, int channels) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(side * side * channels));
  std::uint32_t seed = 12345;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      for (int c = 0; c < channels; ++c) {
        seed = seed * 1664525u + 1013904223u;
        const int v = (c == 3) ? 255 : (x * (c + 1) + y * (3 - c)) / 4 + static_cast<int>(seed >> 29);
        px[static_cast<std::size_t>((y * side + x) * channels + c)] = static_cast<std::uint8_t>(v & 0xFF);
      }
  return px;
}

std::vector<std::uint8_t> pngIcon(int side) {
  const std::string bytes = hs::test::encodePng(iconPixels(side, 4), side, side);
  return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> jpegIcon(int side) {
  const std::string bytes = hs::test::encodeJpeg(iconPixels(side, 3), side, side, 90);
  return {bytes.begin(), bytes.end()};
}

// jpeg:0 decodes a PNG, jpeg:1 a JPEG.
void BM_DecodeIcon(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = state.range(0) != 0 ? jpegIcon(512) : pngIcon(512);
  std::string error;
  for (auto _ : state) {
    auto picture = decodeImage(bytes, error);
    benchmark::DoNotOptimize(picture);
    if (!picture || picture->width != 512) state.SkipWithError(error.c_str());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeIcon)->Arg(0)->Arg(1)->ArgNames({"jpeg"})->Unit(benchmark::kMicrosecond);

void BM_RefuseRepeatedScans(benchmark::State& state) {
  const std::string bytes = hs::test::jpegRepeatingItsLastScan(4096, 4096, 966, true);
  std::string error;
  for (auto _ : state) {
    auto picture = decodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, error);
    benchmark::DoNotOptimize(picture);
    if (picture) state.SkipWithError("a picture of 966 repeated scans decoded");
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_RefuseRepeatedScans)->Unit(benchmark::kMillisecond)->Iterations(3);

// A local port that takes connections into its backlog and never answers them.
class SilentServer {
public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 64);
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  std::string url(const std::string& file) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + file; }

private:
  int fd_ = -1;
  int port_ = 0;
};

// fresh:1 starts every load on an empty data folder (the shipped lists are copied in), fresh:0
// loads from the cache. slow:0 has no network; slow:1 has one, whose server never answers.
void BM_LoadMenuWithPromotion(benchmark::State& state) {
  const bool fresh = state.range(0) != 0;
  const bool slow = state.range(1) != 0;
  const auto dir = std::filesystem::temp_directory_path() / ("hs-promo-bench-" + std::to_string(::getpid()));
  SilentServer server;
  int shown = 0;
  std::filesystem::remove_all(dir);
  if (!fresh) {
    // One start beforehand fills the cache from the shipped lists.
    GameOptions o;
    o.contentDir = contentDir();
    o.dataDir = dir;
    o.echoLog = false;
    auto game = makeGame(std::move(o));
    game->engine->loadSceneNow("Home");
    game->frames(1);
  }
  for (auto _ : state) {
    if (fresh) std::filesystem::remove_all(dir);
    GameOptions o;
    o.contentDir = contentDir();
    o.dataDir = dir;
    o.echoLog = false;
    auto game = makeGame(std::move(o));
    game->assets->setSetting("moreAppsConfigUrl", server.url("more_apps.json"));
    game->assets->setSetting("nativeAdsConfigUrl", server.url("native_ads.json"));
    if (slow) game->network->force(Reachability::ReachableViaLocalAreaNetwork);
    // The load and its first frame, where the handlers start and show the cached app; its icon
    // comes back decoded at the next frame's platform-events step, outside the measure.
    const auto begin = Clock::now();
    game->engine->loadSceneNow("Home");
    game->frames(1);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    game->frames(1);
    GameObject* icon = game->engine->findByPath("Canvas/MoreGamesPanel/Card/IconFrame/Icon");
    Image* image = icon ? icon->getComponent<Image>() : nullptr;
    if (image && image->sprite && image->sprite->picture) ++shown;
  }
  if (shown != state.iterations()) state.SkipWithError("the promoted app was not shown");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadMenuWithPromotion)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"fresh", "slow"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
