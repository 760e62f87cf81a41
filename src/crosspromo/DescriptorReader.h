#pragma once
// Reads a promotion list, for both channels: "Version" read from its text as a whole number,
// the list member "AppsList" + "-Android" (absent reads as empty), each element's three texts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "crosspromo/CrossPromoDescriptor.h"
#include "platform/json/JsonNode.h"

namespace hs {

class Log;

struct DescriptorKeys {
  static constexpr std::string_view KEY_VERSION = "Version";
  static constexpr std::string_view KEY_APPLIST = "AppsList";
  static constexpr std::string_view KEY_ANDROID = "-Android";
};

// No real list comes near it; past it, only the first ones are read.
inline constexpr int32_t kMaxListedApps = 1000;

// Empty, after the error line prefix + "Json parse error", when the text is not a list. A list
// of more than kMaxListedApps apps reads as its first kMaxListedApps; `listed` gets how many it
// named.
std::optional<CrossPromoDescriptor> readDescriptor(std::string_view json, Log& log, std::string_view prefix,
                                                   std::size_t* listed = nullptr);
AppItem readDescriptorItem(const JsonNode& node);

}  // namespace hs
