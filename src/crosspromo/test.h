#pragma once
// A connectivity logger: while the device has no network it writes "ping" every 250 frames, and
// it stops for good at the first connection.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

// Its own namespace: the tests of the whole tree live in hs::test.
namespace hs::crosspromo {

class test : public Component {
public:
  static constexpr std::string_view kTypeName = "test";
  static constexpr int kFramesPerPing = 250;
  static void describe(Schema<test>&) {}

  void start() override;
  Routine<> Print();

private:
  WaitForEndOfFrame wait = endOfFrame();
};

}  // namespace hs::crosspromo
