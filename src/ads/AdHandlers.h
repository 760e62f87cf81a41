#pragma once
// What the advert components share: the way to the ad network, the log lines of the banner and
// medium-rectangle handlers (the same in every placement), and the start-up announcement.

#include <string_view>

namespace hs {

class AdNetwork;
class Component;

inline constexpr std::string_view kSdkInitialisedLine = "Ad SDK initialised";

// The engine's network; null when the program installed none (the component then asks nothing).
AdNetwork* adNetworkOf(const Component& component);

// The four banner handlers, in the order loaded, load failed, clicked, revenue paid.
void subscribeBannerHandlers(Component& owner, AdNetwork& network);
// The four medium-rectangle handlers, in the same order.
void subscribeMRecHandlers(Component& owner, AdNetwork& network);

}  // namespace hs
