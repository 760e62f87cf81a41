#pragma once
// A shipped scene with some of its values changed, loaded in its place: for content a person
// got wrong, at the place it would be wrong.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Runtime.h"
#include "support/TempDir.h"

namespace hs::test {

// Writes the runtime's scene `name` as `patch` leaves it into `dir` and makes the build list
// load that file for it; returns the file.
inline std::filesystem::path patchScene(Runtime& rt, const TempDir& dir, const std::string& name,
                                        const std::function<void(nlohmann::json&)>& patch) {
  SceneList edited;
  std::filesystem::path written;
  for (const SceneEntry& e : rt.scenes.entries()) {
    SceneEntry copy = e;
    if (e.name == name) {
      nlohmann::json doc = nlohmann::json::parse(std::ifstream(e.file));
      patch(doc);
      copy.file = written = dir.write("scenes/" + e.file.filename().string(), doc.dump(1));
    }
    edited.add(copy);
  }
  rt.scenes = edited;
  return written;
}

}  // namespace hs::test
