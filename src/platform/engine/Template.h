#pragma once
// A template: an object tree as data, copied into the world by Engine::instantiate.

#include <nlohmann/json.hpp>
#include <string>

namespace hs {

struct Template {
  std::string name;
  // Names the template's file in content messages ("Template file /path/Civ.json").
  std::string source;
  nlohmann::json data;
};

}  // namespace hs
