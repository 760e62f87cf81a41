#include <gtest/gtest.h>

#include "platform/bridge/AndroidConstants.h"
#include "platform/bridge/DesktopBridge.h"
#include "platform/bridge/RecordingBridge.h"
#include "platform/log/Log.h"

namespace hs::test {
namespace {

// The bridge is declared last because it is built from the log and calls back into the clipboard
// members; they must exist before it and outlast it.
struct DesktopFixture {
  DesktopFixture() {
    log.setEcho(false);
  }
  // The share sheet as an Android game makes it.
  void share(const std::string& text) {
    JavaObject intentClass = bridge.findClass(android::kIntent);
    JavaObject intent = bridge.newObject(android::kIntent, {});
    bridge.call(intent, "setAction", {bridge.getStatic(intentClass, "ACTION_SEND")});
    bridge.call(intent, "setType", {JavaValue("text/plain")});
    bridge.call(intent, "putExtra", {bridge.getStatic(intentClass, "EXTRA_SUBJECT"), JavaValue("Game")});
    bridge.call(intent, "putExtra", {bridge.getStatic(intentClass, "EXTRA_TEXT"), JavaValue(text)});
    // The chooser wraps the intent and adds a title. Title, subject and text come together in the
    // notice as "Pick - Game: " followed by the text.
    JavaValue chooser = bridge.callStatic(intentClass, "createChooser", {JavaValue(intent), JavaValue("Pick")});
    bridge.call(bridge.currentActivity(), "startActivity", {chooser});
  }
  void toast(const std::string& text, int32_t length) {
    JavaObject toastClass = bridge.findClass(android::kToast);
    // A length of 0 makes a short toast and any other value a long one.
    JavaValue t = bridge.callStatic(toastClass, "makeText", {JavaValue(bridge.currentActivity()), JavaValue(text),
                                                            bridge.getStatic(toastClass, length ? "LENGTH_LONG" : "LENGTH_SHORT")});
    bridge.call(t.asObject(), "show", {});
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const auto& n : bridge.notices().notices()) out.push_back(n.text);
    return out;
  }
  Log log;
  std::vector<std::string> clipboard;
  bool clipboardWorks = true;
  // The answer tells the bridge whether the copy worked, which decides if the notice mentions the
  // clipboard.
  DesktopBridge bridge{log, [this](const std::string& t) {
                         if (clipboardWorks) clipboard.push_back(t);
                         return clipboardWorks;
                       }};
};

TEST(DesktopBridge, ShareSheetCopiesTheTextAndShowsItAsANotice) {
  for (bool works : {true, false}) {
    DesktopFixture f;
    f.clipboardWorks = works;
    f.share("https://example.org/details?id=x");
    EXPECT_EQ(f.shown(), (std::vector<std::string>{works ? "Pick - Game: https://example.org/details?id=x (copied to the clipboard)"
                                                         : "Pick - Game: https://example.org/details?id=x"}));
    EXPECT_EQ(f.clipboard.size(), works ? 1u : 0u);
    EXPECT_FLOAT_EQ(f.bridge.notices().notices().front().remaining, DesktopBridge::kShareNoticeSeconds);
    // A clipboard that refuses the text is no cause for a warning either.
    for (const auto& l : f.log.lines()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
  }
}

TEST(DesktopBridge, ToastsAreNoticesThatExpireAfterTheirAndroidLength) {
  DesktopFixture f;
  f.toast("short", 0);
  f.toast("long", 1);
  EXPECT_EQ(f.shown(), (std::vector<std::string>{"short", "long"}));
  // A notice is gone once exactly its length has passed. The second update adds only the
  // difference, which brings the long toast to exactly its own length.
  f.bridge.update(DesktopBridge::kToastShortSeconds);
  EXPECT_EQ(f.shown(), (std::vector<std::string>{"long"}));
  f.bridge.update(DesktopBridge::kToastLongSeconds - DesktopBridge::kToastShortSeconds);
  EXPECT_TRUE(f.shown().empty());
  // Of six toasts the last four stay, so 0 and 1 are dropped.
  for (int i = 0; i < 6; ++i) f.toast(std::to_string(i), 0);
  EXPECT_EQ(f.shown(), (std::vector<std::string>{"2", "3", "4", "5"}));  // the oldest make room
}

TEST(DesktopBridge, RunnablesPostedToTheUiThreadRunAtTheNextUpdateInOrder) {
  DesktopFixture f;
  std::vector<int> ran;
  f.bridge.runOnUiThread([&] { ran.push_back(1); });
  f.bridge.runOnUiThread([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  // Even an update of zero seconds runs the queue, and the one after it finds the queue empty.
  f.bridge.update(0.0f);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  f.bridge.update(0.0f);
  EXPECT_EQ(ran.size(), 2u);
}

TEST(DesktopBridge, UnknownClassesAndNullHandlesAnswerNullWithAWarning) {
  DesktopFixture f;
  // Each of the five calls here leaves one warning: the unknown class, the three uses of a null
  // handle, and a method the activity does not offer.
  JavaObject missing = f.bridge.findClass("android.telephony.SmsManager");
  EXPECT_FALSE(missing);
  EXPECT_TRUE(f.bridge.getStatic(missing, "RESULT").isNull());
  EXPECT_TRUE(f.bridge.call(JavaObject{}, "send", {JavaValue(1)}).isNull());
  EXPECT_TRUE(f.bridge.callStatic(missing, "getDefault", {}).isNull());
  EXPECT_TRUE(f.bridge.call(f.bridge.currentActivity(), "finish", {}).isNull());
  EXPECT_EQ(f.log.lines().size(), 5u);
  for (const auto& l : f.log.lines()) EXPECT_EQ(l.level, LogLevel::Warning) << l.text;
  EXPECT_TRUE(f.shown().empty());
}

TEST(RecordingBridge, KeepsPostedRunnablesUntilTheTestRunsThem) {
  RecordingBridge bridge;
  int ran = 0;
  bridge.runOnUiThread([&] { ++ran; });
  EXPECT_EQ(bridge.lines(), (std::vector<std::string>{"runOnUiThread"}));
  EXPECT_EQ(ran, 0);
  // Running the queue returns how many runnables it ran; the recorded line was already written
  // when the work was posted.
  EXPECT_EQ(bridge.runUiThread(), 1);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(bridge.pendingRunnables(), 0u);
}

}  // namespace
}  // namespace hs::test
