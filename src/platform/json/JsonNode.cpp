/*
 * Keeps nlohmann's types out of the header by handing out nodes that are a share of the document
 * plus an untyped pointer into it. parse() builds the tree once, and nothing changes it
 * afterwards, so those pointers stay good while any node lives. Lookups by key go through
 * member(), where a missing key and a node that is not an object both come back as null.
 */
#include "platform/json/JsonNode.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace hs {

struct JsonNode::Document {
  nlohmann::json value;
};

namespace {

const nlohmann::json& at(const void* node) { return *static_cast<const nlohmann::json*>(node); }

const nlohmann::json* member(const void* node, std::string_view key) {
  const auto& j = at(node);
  if (!j.is_object()) return nullptr;
  auto found = j.find(key);
  return found == j.end() ? nullptr : &*found;
}

}  // namespace

std::optional<JsonNode> JsonNode::parse(std::string_view text, std::string& error) {
  auto doc = std::make_shared<Document>();
  try {
    doc->value = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  // Taken before the move below empties `doc`; the Document itself stays where it is, so the
  // address holds.
  const void* root = &doc->value;
  return JsonNode(std::move(doc), root);
}

bool JsonNode::isObject() const { return at(node_).is_object(); }
bool JsonNode::isArray() const { return at(node_).is_array(); }
bool JsonNode::has(std::string_view key) const { return member(node_, key) != nullptr; }

std::optional<std::string> JsonNode::text(std::string_view key) const {
  const nlohmann::json* m = member(node_, key);
  if (m == nullptr) return std::nullopt;
  if (m->is_string()) return m->get<std::string>();
  // The number 4.5 gives "4.5" and true gives "true", while null, objects and arrays read as
  // absent.
  if (m->is_number() || m->is_boolean()) return m->dump();
  return std::nullopt;
}

int32_t JsonNode::wholeNumber(std::string_view key) const {
  std::optional<std::string> t = text(key);
  if (!t) return 0;
  // The number 4.0 has the text "4.0", which stops at the point and so reads 0.
  return parseWholeNumber(*t).value_or(0);
}

std::vector<JsonNode> JsonNode::array(std::string_view key) const {
  std::vector<JsonNode> out;
  const nlohmann::json* m = member(node_, key);
  if (m == nullptr || !m->is_array()) return out;
  out.reserve(m->size());
  // Each element takes its own share of the document and may outlive the node it came from.
  for (const auto& e : *m) out.push_back(JsonNode(doc_, &e));
  return out;
}

bool JsonNode::isArrayOrAbsent(std::string_view key) const {
  const nlohmann::json* m = member(node_, key);
  return m == nullptr || m->is_array();
}

std::optional<int32_t> parseWholeNumber(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars accepts a minus but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12a" stops before its end and 2147483648 is out of range; both are refused.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace hs
