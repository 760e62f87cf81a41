#pragma once
// The game's models (content/models/NAME.json), read on first use and kept for the run. A model
// that cannot be used is reported once and its objects are drawn as their primitives instead.
//
// File form: {"positions": [x, y, z, ...], "normals": [x, y, z, ...], "indices": [i, ...]} with
// one normal per position and triangles wound so that (b - a) x (c - a) points outwards.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "desktop/RenderScene.h"

namespace hs {

class Log;

class ModelLibrary {
public:
  ModelLibrary(std::filesystem::path directory, Log& log);
  // Null when the model is missing or malformed (one error line per name).
  const ModelMesh* find(const std::string& name);
  // Reads one model file's text; the reason it is refused otherwise.
  static std::unique_ptr<ModelMesh> parse(std::string_view text, std::string& why);

  // Far more than any model of the game has: a bound on what one file can make us allocate.
  static constexpr std::size_t kMaxVertices = 65536;
  static constexpr std::size_t kMaxIndices = 3 * 131072;

private:
  std::filesystem::path directory_;
  Log& log_;
  std::unordered_map<std::string, std::unique_ptr<ModelMesh>> models_;
};

}  // namespace hs
