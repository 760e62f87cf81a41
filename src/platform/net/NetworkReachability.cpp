/*
 * Lists the system's network interfaces afresh on each call, sorts the live ones into carrier and
 * local, and reports the better kind found. Nothing is kept between calls.
 */
#include "platform/net/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string_view>

namespace hs {

namespace {

bool isCarrier(std::string_view name) {
  for (std::string_view prefix : {"wwan", "rmnet", "ppp", "wwp"})
    if (name.substr(0, prefix.size()) == prefix) return true;
  return false;
}

}  // namespace

Reachability SystemReachability::reachability() const {
  ifaddrs* list = nullptr;
  // A failed listing reads as no network, and there is no list to free.
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool local = false;
  bool carrier = false;
  for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    // The system may list an interface without an address.
    if (a->ifa_addr == nullptr || a->ifa_name == nullptr) continue;
    if (a->ifa_addr->sa_family != AF_INET && a->ifa_addr->sa_family != AF_INET6) continue;
    const unsigned flags = a->ifa_flags;
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) continue;
    if (isCarrier(a->ifa_name)) carrier = true;
    else local = true;
  }
  freeifaddrs(list);
  // Local wins when both are up, as with Wi-Fi beside mobile data.
  if (local) return Reachability::ReachableViaLocalAreaNetwork;
  if (carrier) return Reachability::ReachableViaCarrierDataNetwork;
  return Reachability::NotReachable;
}

}  // namespace hs
