#pragma once
// What the two per-scene medium-rectangle placements share: the advert is created at the bottom
// left while the placement is enabled and the SDK is ready (each such enabling subscribes another
// set of handlers and asks again), shown only by ToggleMRecVisibility(true), and hidden with the
// line "ddisable" when the placement is disabled and again when it is destroyed.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

struct AdSettings;

class MRecPlacement : public Component {
public:
  static constexpr std::string_view kDisableLine = "ddisable";

  std::string SdkKey;       // empty: the configured key
  bool bottomleft = false;  // declared for the scenes; nothing reads them
  Ref<Component> bnscrnew;

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

  void ToggleMRecVisibility(bool showbool);
  void invokedelay() {}

protected:
  explicit MRecPlacement(bool createsAtFirstRun) : createsAtFirstRun_(createsAtFirstRun) {}
  virtual void chooseAdUnit(const AdSettings& settings) = 0;
  virtual const std::string& adUnitId() const = 0;

  template <class T>
  static void describePlacement(Schema<T>& s) {
    s.field("SdkKey", static_cast<std::string T::*>(&MRecPlacement::SdkKey));
    s.field("bottomleft", static_cast<bool T::*>(&MRecPlacement::bottomleft));
    s.field("bnscrnew", static_cast<Ref<Component> T::*>(&MRecPlacement::bnscrnew));
    s.op("ToggleMRecVisibility", static_cast<void (T::*)(bool)>(&MRecPlacement::ToggleMRecVisibility));
    s.op("invokedelay", static_cast<void (T::*)()>(&MRecPlacement::invokedelay));
  }

private:
  void initializeMRecAds();
  bool createsAtFirstRun_;
};

}  // namespace hs
