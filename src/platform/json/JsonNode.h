#pragma once
// A read-only view of a parsed JSON document, shaped by what the game reads from downloaded
// lists: members as text, whole numbers read from a member's text, arrays of nodes. Copies are
// cheap and share the document.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

class JsonNode {
public:
  // Empty, with `error` set, when the text is not JSON.
  static std::optional<JsonNode> parse(std::string_view text, std::string& error);

  bool isObject() const;
  bool isArray() const;
  bool has(std::string_view key) const;
  // A string member as it is; a number or a boolean as its JSON text; absent otherwise.
  std::optional<std::string> text(std::string_view key) const;
  // The member's text read as a 32-bit whole number ("4" and 4 read 4); 0 when the member is
  // absent, its text is not a whole number (4.5) or it does not fit.
  int32_t wholeNumber(std::string_view key) const;
  // The elements of an array member; empty when absent. `isArrayOrAbsent` tells a member of
  // another kind apart.
  std::vector<JsonNode> array(std::string_view key) const;
  bool isArrayOrAbsent(std::string_view key) const;

  struct Document;

private:
  JsonNode(std::shared_ptr<const Document> doc, const void* node) : doc_(std::move(doc)), node_(node) {}
  std::shared_ptr<const Document> doc_;
  const void* node_ = nullptr;
};

// The whole-number rule on its own: optional spaces, an optional sign, digits, optional spaces.
std::optional<int32_t> parseWholeNumber(std::string_view text);

}  // namespace hs
