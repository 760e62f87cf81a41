#pragma once
// The countdown picture's animation: shows each step's text for a fixed time, raises its end
// event when the last step comes up ("GO!", the start), and clears the text a moment later.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Text;

class RaceCountdown : public Component {
public:
  static constexpr std::string_view kTypeName = "RaceCountdown";

  std::vector<std::string> steps{"3", "2", "1", "GO!"};
  float stepSeconds = 1.0f;
  Ref<Text> text;
  std::vector<OpBinding> onEnd;

  static void describe(Schema<RaceCountdown>& s);

  void start() override;
  bool finished() const { return finished_; }

private:
  Routine<void> run();
  bool finished_ = false;
};

}  // namespace hs
