#pragma once
// The few public constants of the Android classes the game uses, with their documented values,
// so that both the recording and the desktop bridge answer them as a phone would.

#include <optional>
#include <string_view>

#include "platform/bridge/JavaValue.h"

namespace hs::android {

inline constexpr std::string_view kIntent = "android.content.Intent";
inline constexpr std::string_view kToast = "android.widget.Toast";

inline constexpr std::string_view kActionSend = "android.intent.action.SEND";
inline constexpr std::string_view kExtraSubject = "android.intent.extra.SUBJECT";
inline constexpr std::string_view kExtraText = "android.intent.extra.TEXT";
inline constexpr std::string_view kExtraTitle = "android.intent.extra.TITLE";
inline constexpr std::string_view kActionChooser = "android.intent.action.CHOOSER";
inline constexpr int32_t kToastShort = 0;
inline constexpr int32_t kToastLong = 1;

// The value of a known static field; nothing for any other.
std::optional<JavaValue> constant(std::string_view className, std::string_view field);

}  // namespace hs::android
