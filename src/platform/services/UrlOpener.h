#pragma once
// Opens a web or store address with the platform's own handler.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace hs {

class Log;

class UrlOpener {
public:
  virtual ~UrlOpener() = default;
  virtual void open(const std::string& url) = 0;
  // True where a store app takes its own details links (market://): a phone, not a desktop,
  // which can only open the store's web page.
  virtual bool hasStoreApp() const { return false; }
};

// Starts the system's opener (xdg-open) with the address as a single argument: no shell ever
// sees it, so nothing in the address can become a command. Each opener started is a child of
// the game until it is waited for; reapExited() collects the ones that have ended without ever
// waiting for one that has not, so the frame loop calls it every frame. An address nothing could
// open (no opener, or one that gave up: no browser here) goes to the failure handler, so the
// player can be told instead of pressing a link that silently does nothing.
class SystemUrlOpener : public UrlOpener {
public:
  explicit SystemUrlOpener(Log& log, std::string program = "xdg-open") : log_(log), program_(std::move(program)) {}
  ~SystemUrlOpener() override;
  void open(const std::string& url) override;
  void reapExited();
  // Openers started and not yet collected.
  const std::vector<pid_t>& children() const { return children_; }
  void setFailureHandler(std::function<void(const std::string& url)> handler) { onFailure_ = std::move(handler); }

private:
  void failed(const std::string& url, const std::string& why);

  Log& log_;
  std::string program_;
  std::vector<pid_t> children_;
  std::vector<std::string> urls_;  // the address each child was started for
  std::function<void(const std::string&)> onFailure_;
};

// Keeps what was asked, for tests and the headless runner.
class RecordingUrlOpener : public UrlOpener {
public:
  void open(const std::string& url) override { opened.push_back(url); }
  bool hasStoreApp() const override { return storeApp; }
  std::vector<std::string> opened;
  bool storeApp = false;  // plays a phone with a store app
};

// Percent-encodes a text for a URL query value (RFC 3986 unreserved characters stay).
std::string encodeQueryValue(const std::string& text);

}  // namespace hs
