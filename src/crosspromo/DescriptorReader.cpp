#include "crosspromo/DescriptorReader.h"

#include <string>

#include "platform/log/Log.h"

namespace hs {

std::optional<CrossPromoDescriptor> readDescriptor(std::string_view json, Log& log, std::string_view prefix,
                                                   std::size_t* listed) {
  const std::string listKey = std::string(DescriptorKeys::KEY_APPLIST) + std::string(DescriptorKeys::KEY_ANDROID);
  std::string why;
  std::optional<JsonNode> root = JsonNode::parse(json, why);
  // A document that is not one object, or whose list is not an array, is no list at all (an
  // error page served in place of the list, for instance).
  if (!root || !root->isObject() || !root->isArrayOrAbsent(listKey)) {
    log.error(std::string(prefix) + "Json parse error");
    return std::nullopt;
  }
  CrossPromoDescriptor desc;
  desc.Version = root->wholeNumber(DescriptorKeys::KEY_VERSION);
  std::vector<JsonNode> list = root->array(listKey);
  if (listed) *listed = list.size();
  if (list.size() > static_cast<std::size_t>(kMaxListedApps)) list.erase(list.begin() + kMaxListedApps, list.end());
  desc.AppsCount = static_cast<int32_t>(list.size());
  desc.Items.reserve(list.size());
  for (const JsonNode& element : list) desc.Items.push_back(readDescriptorItem(element));
  return desc;
}

AppItem readDescriptorItem(const JsonNode& node) {
  AppItem item;
  item.AppTitle = node.text("AppTitle");
  item.IconUrl = node.text("IconUrl");
  item.Id = node.text("Id");
  return item;
}

}  // namespace hs
