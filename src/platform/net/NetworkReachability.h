#pragma once
// Whether the device can reach a network, and how: the game asks before it goes online and the
// connectivity logger asks every frame.

#include <optional>

namespace hs {

enum class Reachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class NetworkReachability {
public:
  virtual ~NetworkReachability() = default;
  virtual Reachability reachability() const = 0;
};

// Read from the system's interfaces: any interface that is up, running and not the loopback,
// with an address; mobile-data interfaces (wwan, rmnet, ppp, wwp) count as carrier data.
class SystemReachability : public NetworkReachability {
public:
  Reachability reachability() const override;
};

// What the game asks: the system's answer unless tests or scenarios set one. Without a system
// source it reports no network.
class NetworkSwitch : public NetworkReachability {
public:
  explicit NetworkSwitch(const NetworkReachability* system = nullptr) : system_(system) {}
  Reachability reachability() const override {
    if (forced_) return *forced_;
    return system_ ? system_->reachability() : Reachability::NotReachable;
  }
  bool online() const { return reachability() != Reachability::NotReachable; }
  void force(Reachability value) { forced_ = value; }
  void release() { forced_.reset(); }

private:
  const NetworkReachability* system_;
  std::optional<Reachability> forced_;
};

}  // namespace hs
