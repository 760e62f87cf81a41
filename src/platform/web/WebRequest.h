#pragma once
// One web request as the game's routines see it: pending until the frame's platform-events step
// delivers its completion, then either an error text or the body as text and bytes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hs {

class WebRequest {
public:
  explicit WebRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  // Empty on success.
  const std::string& error() const { return error_; }
  const std::string& text() const { return text_; }
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()};
  }

  // The client's side: only WebClient::poll completes a request, on the main thread.
  void complete(std::string error, std::string body) {
    error_ = std::move(error);
    text_ = error_.empty() ? std::move(body) : std::string();
    done_ = true;
  }

private:
  std::string url_;
  std::string error_;
  std::string text_;
  bool done_ = false;
};

}  // namespace hs
