#pragma once
// Tells a player who has crossed the line that the results come once the others are in: the
// note shows while the racing controls are hidden (the player has finished) and the results are
// not yet up.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class RaceWaitingNote : public Component {
public:
  static constexpr std::string_view kTypeName = "RaceWaitingNote";

  Ref<GameObject> racingPanel;
  Ref<GameObject> resultsPanel;
  Ref<GameObject> note;

  static void describe(Schema<RaceWaitingNote>& s) {
    s.field("racingPanel", &RaceWaitingNote::racingPanel);
    s.field("resultsPanel", &RaceWaitingNote::resultsPanel);
    s.field("note", &RaceWaitingNote::note);
  }

  void update() override;
};

}  // namespace hs
