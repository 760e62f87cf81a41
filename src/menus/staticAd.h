#pragma once
// A fixed cross-promotion button that opens the promoted app's store page.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/ui/Image.h"

namespace hs {

class staticAd : public Component {
public:
  static constexpr std::string_view kTypeName = "staticAd";
  std::vector<SpriteRef> staticAdSpriteArray;
  std::vector<std::string> adURLs;

  static void describe(Schema<staticAd>& s) {
    s.field("staticAdSpriteArray", &staticAd::staticAdSpriteArray);
    s.field("adURLs", &staticAd::adURLs);
    s.op("OpenURLinkL", &staticAd::OpenURLinkL);
  }
  void onEnable() override {}
  void OpenURLinkL();

  // The store page of an app: the configured details address with the id percent-encoded.
  static std::string storePage(const std::string& detailsUrl, const std::string& appId);

private:
  Ref<Image> gameObjectImageComponent;
  int32_t i = 0;
  std::string currentURL;
};

}  // namespace hs
