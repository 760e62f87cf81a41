#pragma once
// A scene's own medium rectangle; its ad unit is a per-scene setting, the main medium rectangle
// when left empty.

#include "ads/MRecPlacement.h"

namespace hs {

class MrecRangle : public MRecPlacement {
public:
  static constexpr std::string_view kTypeName = "MrecRangle";

  std::string MRecAdUnitId;  // empty: the main medium rectangle

  MrecRangle() : MRecPlacement(false) {}
  static void describe(Schema<MrecRangle>& s) {
    describePlacement(s);
    s.field("MRecAdUnitId", &MrecRangle::MRecAdUnitId);
  }

protected:
  void chooseAdUnit(const AdSettings& settings) override;
  const std::string& adUnitId() const override { return MRecAdUnitId; }
};

}  // namespace hs
