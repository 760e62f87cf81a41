#pragma once
// A scene's second medium rectangle, on an ad unit of its own; unlike MrecRangle it also creates
// its advert at first run when the SDK is ready by then.

#include "ads/MRecPlacement.h"

namespace hs {

class MeduimRectangleBanner : public MRecPlacement {
public:
  static constexpr std::string_view kTypeName = "MeduimRectangleBanner";

  Ref<Component> MedrecScript;  // declared for the scenes; nothing reads it

  MeduimRectangleBanner() : MRecPlacement(true) {}
  static void describe(Schema<MeduimRectangleBanner>& s) {
    describePlacement(s);
    s.field("MedrecScript", &MeduimRectangleBanner::MedrecScript);
  }

protected:
  void chooseAdUnit(const AdSettings& settings) override;
  const std::string& adUnitId() const override { return MRecAdUnitId; }

private:
  std::string MRecAdUnitId;
};

}  // namespace hs
