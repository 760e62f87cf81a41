/*
 * Loads triangle meshes from JSON files and caches the outcome under each name. A lookup that
 * misses the cache checks the name, reads the file and hands its text to the parser, which builds
 * a mesh only once every number and index has passed its checks. Failures are stored too, as null,
 * so a bad model costs one read and one log line.
 */
#include "ModelLibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"

namespace hs {

namespace {

// Model names become file names: letters, digits, '_' and '-' only, so no name reaches outside
// the models folder.
bool safeName(const std::string& name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Turns a flat list into vectors, so six numbers give two. On failure `why` is set and `out` may
// already hold the vectors read before the bad number.
bool readVectors(const nlohmann::json& doc, const char* key, std::vector<Vec3>& out, std::string& why) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_array()) return why = std::string("\"") + key + "\" is not a list", false;
  if (it->size() % 3 != 0) return why = std::string("\"") + key + "\" is not a list of x, y, z", false;
  // Checked before the reserve, so an oversized list is refused before memory is set aside for it.
  if (it->size() / 3 > ModelLibrary::kMaxVertices) return why = "too many vertices", false;
  out.reserve(it->size() / 3);
  for (std::size_t i = 0; i < it->size(); i += 3) {
    Vec3 v;
    for (int c = 0; c < 3; ++c) {
      const auto& n = (*it)[i + static_cast<std::size_t>(c)];
      if (!n.is_number()) return why = std::string("\"") + key + "\" holds something that is not a number", false;
      v[c] = n.get<float>();
      // A JSON number such as 1e300 fits a double but not a float.
      if (!std::isfinite(v[c])) return why = std::string("\"") + key + "\" holds a number out of range", false;
    }
    out.push_back(v);
  }
  return true;
}

}  // namespace

ModelLibrary::ModelLibrary(std::filesystem::path directory, Log& log) : directory_(std::move(directory)), log_(log) {}

std::unique_ptr<ModelMesh> ModelLibrary::parse(std::string_view text, std::string& why) {
  // With exceptions switched off, bad syntax comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    why = "not a JSON object";
    return nullptr;
  }
  auto mesh = std::make_unique<ModelMesh>();
  if (!readVectors(doc, "positions", mesh->positions, why) || !readVectors(doc, "normals", mesh->normals, why))
    return nullptr;
  if (mesh->normals.size() != mesh->positions.size()) {
    why = "positions and normals differ in number";
    return nullptr;
  }
  auto it = doc.find("indices");
  // Zero passes the multiple-of-three test, so an empty list is refused separately.
  if (it == doc.end() || !it->is_array() || it->size() % 3 != 0 || it->empty() || it->size() > kMaxIndices) {
    why = "\"indices\" is not a list of triangles";
    return nullptr;
  }
  mesh->indices.reserve(it->size());
  for (const auto& n : *it) {
    // The unsigned test refuses negatives and fractions; comparing in 64 bits keeps a huge index
    // from wrapping into range when narrowed below.
    if (!n.is_number_unsigned() || n.get<std::uint64_t>() >= mesh->positions.size()) {
      why = "\"indices\" names a vertex that is not there";
      return nullptr;
    }
    mesh->indices.push_back(n.get<std::uint32_t>());
  }
  // Inverted bounds let the first vertex replace both. There is at least one, since a valid index
  // needs it.
  mesh->boundsMin = Vec3(1e30f);
  mesh->boundsMax = Vec3(-1e30f);
  for (const Vec3& p : mesh->positions) {
    mesh->boundsMin = glm::min(mesh->boundsMin, p);
    mesh->boundsMax = glm::max(mesh->boundsMax, p);
    // Measured from the model's origin, because culling centres its sphere on the instance's
    // translation.
    mesh->radius = std::max(mesh->radius, glm::length(p));
  }
  return mesh;
}

const ModelMesh* ModelLibrary::find(const std::string& name) {
  if (auto it = models_.find(name); it != models_.end()) return it->second.get();
  std::unique_ptr<ModelMesh> mesh;
  std::string why;
  if (!safeName(name)) {
    why = "not a model name";
  } else if (std::ifstream in(directory_ / (name + ".json")); !in) {
    why = "no such file";
  } else {
    std::stringstream text;
    text << in.rdbuf();
    mesh = parse(text.str(), why);
  }
  if (!mesh)
    log_.error("Models: " + (directory_ / (logValue(name, 64) + ".json")).string() + ": " + why +
               "; drawn as its primitive");
  // The library keeps ownership; the pointer stays good as the map grows, since entries are never
  // replaced.
  return (models_[name] = std::move(mesh)).get();
}

}  // namespace hs
