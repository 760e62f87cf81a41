#pragma once
// Every key the game keeps in the preferences store. Keys are case-sensitive; each is only ever
// used with one kind of value (noted after it).

#include <string>
#include <string_view>

namespace hs::keys {

inline constexpr std::string_view Coins = "Coins";                    // integer
inline constexpr std::string_view Metals = "Metals";                  // integer
inline constexpr std::string_view Gems = "Gems";                      // integer
inline constexpr std::string_view Mode = "Mode";                      // integer: 0 free, 1 challenge
inline constexpr std::string_view CurrentVehicle = "CurrentVehicle";  // integer: bull index
inline constexpr std::string_view CurrentLevel = "CurrentLevel";      // integer: 0..14, 20 free mode
inline constexpr std::string_view LevelsUnlocked = "LevelsUnlocked";  // integer: 0..14
inline constexpr std::string_view VehiclePrefix = "Vehicle";          // integer: "Vehicle" + index
inline constexpr std::string_view Sound = "Sound";                    // integer: 1 on, 0 off
inline constexpr std::string_view QualityLevel = "QualityLevel";      // integer: 1 low, 2, 3 high
inline constexpr std::string_view MusicVolume = "MusicVolume";        // float
inline constexpr std::string_view SoundVolume = "SoundVolume";        // float
inline constexpr std::string_view RemoveAds = "RemoveAds";            // integer
inline constexpr std::string_view NextRewardIndex = "Next_Reward_Index";          // integer
inline constexpr std::string_view RewardClaimDatetime = "Reward_Claim_Datetime";  // text
inline constexpr std::string_view RandomReward = "RandomReward";      // text
inline constexpr std::string_view Video2Count = "Video2Count";        // integer: 0..2
inline constexpr std::string_view Video3Count = "Video3Count";        // integer: 0..4
inline constexpr std::string_view FirstTime = "firstTime";            // integer, presence only

inline constexpr int kFreeModeLevel = 20;
inline constexpr int kLastLevel = 14;

// "Vehicle" followed by the bull's index in decimal, without sign or leading zeros.
inline std::string vehicle(int index) { return std::string(VehiclePrefix) + std::to_string(index); }

}  // namespace hs::keys
