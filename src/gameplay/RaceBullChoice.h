#pragma once
// Dresses the player's runner as the bull chosen in the showroom: shows that bull's model among
// the runner's models and gives the runner that bull's name for the finishing order.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class RaceController;

class RaceBullChoice : public Component {
public:
  static constexpr std::string_view kTypeName = "RaceBullChoice";

  Ref<RaceController> runner;
  std::vector<Ref<GameObject>> looks;  // one model per bull, by showroom index
  std::vector<std::string> names;      // the same order

  static void describe(Schema<RaceBullChoice>& s);

  void awake() override;
  int32_t chosen() const { return chosen_; }

private:
  int32_t chosen_ = 0;
};

}  // namespace hs
