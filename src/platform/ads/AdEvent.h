#pragma once
// One event of the ad network and its listeners. A subscription belongs to the component that
// made it and ends with it: once the component is destroyed its handler is dropped, never
// called, so a late report can never reach a dead component. A component may subscribe several
// times; each subscription hears every event.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hs {

template <class... Args>
class AdEvent {
public:
  using Handler = std::function<void(Args...)>;

  void subscribe(Component& owner, Handler handler) { subs_.push_back({Ref<Component>(&owner), std::move(handler)}); }

  // Handlers subscribed while the event is being delivered hear the next one, not this one.
  void emit(const Args&... args) {
    const std::size_t count = subs_.size();
    bool dead = false;
    for (std::size_t i = 0; i < count; ++i) {
      if (!subs_[i].owner) {
        dead = true;
        continue;
      }
      Handler h = subs_[i].handler;  // the handler may subscribe again and move the list
      h(args...);
    }
    if (dead) prune();
  }

  // Live subscriptions (dead ones are counted until the next delivery drops them).
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& s : subs_)
      if (s.owner) ++n;
    return n;
  }
  void prune() { std::erase_if(subs_, [](const Sub& s) { return !s.owner; }); }

private:
  struct Sub {
    Ref<Component> owner;
    Handler handler;
  };
  std::vector<Sub> subs_;
};

}  // namespace hs
