/*
 * Looks up a constant by comparing the class name first and then the field name, copying text
 * constants into strings because JavaValue takes no string_view.
 */
#include "platform/bridge/AndroidConstants.h"

#include <string>

namespace hs::android {

std::optional<JavaValue> constant(std::string_view className, std::string_view field) {
  if (className == kIntent) {
    if (field == "ACTION_SEND") return JavaValue(std::string(kActionSend));
    if (field == "ACTION_CHOOSER") return JavaValue(std::string(kActionChooser));
    if (field == "EXTRA_SUBJECT") return JavaValue(std::string(kExtraSubject));
    if (field == "EXTRA_TEXT") return JavaValue(std::string(kExtraText));
    if (field == "EXTRA_TITLE") return JavaValue(std::string(kExtraTitle));
  } else if (className == kToast) {
    if (field == "LENGTH_SHORT") return JavaValue(kToastShort);
    if (field == "LENGTH_LONG") return JavaValue(kToastLong);
  }
  // No value is different from a null JavaValue: it lets DesktopBridge warn about the field and
  // RecordingBridge answer with a fresh handle.
  return std::nullopt;
}

}  // namespace hs::android
