#include "platform/log/Log.h"

#include <cstdio>

namespace hs {

namespace {
constexpr std::size_t kCaptureLimit = 100000;
}

const char* Log::levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  if (echo_) {
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
  }
  if (!capture_) return;
  if (lines_.size() >= kCaptureLimit) lines_.erase(lines_.begin(), lines_.begin() + kCaptureLimit / 2);
  lines_.push_back({level, std::string(text)});
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

std::size_t Log::count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& line : lines_)
    if (line.text == text) ++n;
  return n;
}

}  // namespace hs
