#pragma once
// A template: an object tree as data, copied into the world by Engine::instantiate.

#include <nlohmann/json.hpp>
#include <string>

namespace hs {

struct Template {
  std::string name;
  nlohmann::json data;
};

}  // namespace hs
