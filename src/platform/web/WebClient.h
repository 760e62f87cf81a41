#pragma once
// Web requests over libcurl. Each transfer runs on a worker thread; the main thread calls poll()
// at the frame's platform-events step, which is the only place a request turns done, so the
// routines waiting on it see it at a fixed point of the frame.
//
// Only http, https and file addresses are fetched; certificates are checked, redirects are
// followed a few times, bodies past maxBodyBytes and transfers past timeoutMs fail with an error.
// A file address must name a plain file (a pipe would wait for a writer for ever). Closing never
// waits much more than a second for transfers still under way: they are cut short, and one that
// cannot be is left to end on its own, with nothing of the client's it could still touch.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/web/WebRequest.h"

namespace hs {

struct WebOptions {
  std::size_t maxBodyBytes = 4u << 20;
  long timeoutMs = 60'000;
  long maxRedirects = 5;
};

class WebClient {
public:
  using Options = WebOptions;
  explicit WebClient(Options options = {});
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Asked before every web (not file) transfer; when it says no, the request fails at the next
  // poll without touching the network.
  void setOnline(std::function<bool()> online) { online_ = std::move(online); }

  std::shared_ptr<WebRequest> get(const std::string& url);

  // Hands finished transfers to their requests; main thread only.
  void poll();
  // Blocks until every transfer started so far has finished (tests, shutdown); poll() still
  // delivers them.
  void waitIdle();
  std::size_t pending() const;

  const Options& options() const { return options_; }

#ifdef __EMSCRIPTEN__
  // The browser build's fetch hands a finished transfer back through here (main thread).
  void deliverLater(std::shared_ptr<WebRequest> request, std::string error, std::string body);
#endif

private:
  struct Finished {
    std::shared_ptr<WebRequest> request;
    std::string error;
    std::string body;
  };
  // What the transfer threads share with the client; it lives as long as the last of them.
  struct Shared {
    std::mutex mutex;
    std::condition_variable idle;
    std::vector<Finished> finished;
    std::size_t running = 0;
    std::size_t undelivered = 0;
    bool stopping = false;
  };
  static void transfer(std::shared_ptr<Shared> shared, Options options, std::shared_ptr<WebRequest> request);

  Options options_;
  std::function<bool()> online_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace hs
