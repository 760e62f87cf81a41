#pragma once
// A stored preference: one of three kinds, kept together with the kind it was written as.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace hs {

// The variant's index is the kind number kept in the database, so the order is fixed.
using PrefsValue = std::variant<int32_t, float, std::string>;

enum class PrefsKind : int { Int = 0, Float = 1, Text = 2 };

// std::less<> lets lookups take a string_view without building a std::string.
using PrefsMap = std::map<std::string, PrefsValue, std::less<>>;

}  // namespace hs
