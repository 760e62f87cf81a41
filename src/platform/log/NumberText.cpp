/*
 * Turns numbers into their shortest text and back, with charconv where it handles floating point
 * and with the C functions under Emscripten. The C route is narrowed to act like the other: it
 * searches for the fewest digits and turns away leading characters that strtod would skip.
 */
#include "platform/log/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace hs {

namespace {

#ifdef __EMSCRIPTEN__
// The browser toolchain's library has no floating-point to_chars: try more digits until the text
// reads back as the same value.
template <typename T>
std::string shortest(T value, int most, T (*read)(const char*, char**)) {
  char buf[40];
  for (int digits = 1; digits <= most; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    // 22.5 fails with one and two digits and passes with three. NaN equals nothing, so it runs to
    // the last round and keeps that text.
    if (read(buf, nullptr) == value) break;
  }
  return buf;
}
#else
template <typename T>
std::string shortest(T value) {
  char buf[40];
  auto [end, error] = std::to_chars(buf, buf + sizeof buf, value);
  return error == std::errc() ? std::string(buf, end) : std::string("?");
}
#endif

}  // namespace

std::string shortestText(double value) {
#ifdef __EMSCRIPTEN__
  return shortest<double>(value, 17, &std::strtod);
#else
  return shortest(value);
#endif
}

// Not widened to double, which would print 0.05f as 0.05000000074505806.
std::string shortestText(float value) {
#ifdef __EMSCRIPTEN__
  return shortest<float>(value, 9, &std::strtof);
#else
  return shortest(value);
#endif
}

bool readNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
#ifdef __EMSCRIPTEN__
  const char first = text.front();
  if (first == ' ' || first == '\t' || first == '\n' || first == '\r' || first == '\f' || first == '\v' || first == '+')
    return false;
  // strtod needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  char* stop = nullptr;
  // strtod sets errno on a range error but does not clear it on success.
  errno = 0;
  const double read = std::strtod(copy.c_str(), &stop);
  if (stop != copy.c_str() + copy.size() || errno == ERANGE) return false;
  value = read;
  return true;
#else
  double read = 0.0;
  auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  if (error != std::errc() || stop != text.data() + text.size()) return false;
  // Written only on success, so a refused text leaves the caller's value alone.
  value = read;
  return true;
#endif
}

}  // namespace hs
