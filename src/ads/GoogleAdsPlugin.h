#pragma once
// The scene's full-screen adverts: starts the ad SDK, keeps one interstitial and one rewarded
// advert loaded (a new one after each use, failed loads retried after 2, 4, 8 ... 64 s, each
// format on its own count), shows them when a screen asks, and pays 1500 coins for each revenue
// report and each reward of a rewarded advert, the reward with a short toast. One per scene that
// asks for adverts; it dies with its scene, while the network keeps what it loaded.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class AdNetwork;

class GoogleAdsPlugin : public Component {
public:
  static constexpr std::string_view kTypeName = "GoogleAdsPlugin";
  static constexpr int32_t kRewardCoins = 1500;
  static constexpr int kMaxBackoffExponent = 6;
  static constexpr std::string_view kToastText = "reward has been added";

  int32_t interstitialRetryAttempt = 0;
  int32_t rewardedRetryAttempt = 0;
  int32_t RewardedIndexMain = 0;
  // Declared for the scenes that set them; nothing reads them.
  bool isBannerShowing = false;
  bool isMRecShowing = false;
  int32_t rewardedInterstitialRetryAttempt = 0;
  int32_t RewardedInt = 0;
  bool GamePlay = false;
  float deltaTime = 0.0f;
  static Ref<GoogleAdsPlugin> instance;
  static std::string OutputMessage;

  static void describe(Schema<GoogleAdsPlugin>& s);

  void start() override;

  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowRewardedAd(int32_t index);
  void LoadInterstitial();
  void LoadRewardedAd();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void AddRewardMethod();
  void _ShowAndroidToastMessage(const std::string& message);
  void SetintValue(int32_t value) { RewardedInt = value; }

  // The delay before the next load after this many failures in a row: 2 to the power
  // min(6, failures), in seconds.
  static float backoffSeconds(int32_t failures);

private:
  AdNetwork* network() const;
  void onSdkInitialised();
  const std::string& interstitialId() const;
  const std::string& rewardedId() const;

  std::string toastMessage_;
};

}  // namespace hs
