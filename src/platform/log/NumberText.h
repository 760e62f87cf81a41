#pragma once
// Numbers as text, both ways, on every toolchain (the browser's library has no floating-point
// to_chars or from_chars).

#include <string>
#include <string_view>

namespace hs {

// As a designer reads them in a log line: the fewest digits that read back as the same value
// ("0.05", "22.5", "2147483647"), which is what std::to_chars gives.
std::string shortestText(double value);
std::string shortestText(float value);

// The whole text as one number, as std::from_chars reads it (no leading space or '+'); false
// when it is not one or is out of the double's range.
bool readNumber(std::string_view text, double& value);

}  // namespace hs
