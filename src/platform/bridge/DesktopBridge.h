#pragma once
// The bridge on a desktop: a small stand-in for the few Android classes the game uses. A share
// sheet copies its text to the clipboard (when there is one) and shows it as a notice; a toast
// is a notice; the player class always has a running activity. Anything else logs a warning and
// answers null. Runnables posted to the UI thread run at the next update(), on the caller's
// thread, which on the desktop is the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/bridge/AndroidBridge.h"
#include "platform/bridge/NoticeBoard.h"

namespace hs {

class Log;

class DesktopBridge : public AndroidBridge {
public:
  using ClipboardFn = std::function<bool(const std::string&)>;
  static constexpr float kShareNoticeSeconds = 4.0f;
  static constexpr float kToastShortSeconds = 2.0f;
  static constexpr float kToastLongSeconds = 3.5f;
  // Intents and toasts kept alive at once; older ones are let go (a long session shares often).
  static constexpr std::size_t kMaxObjects = 256;

  // An empty clipboard function uses the system clipboard.
  explicit DesktopBridge(Log& log, ClipboardFn copyToClipboard = {});

  JavaObject findClass(std::string_view className) override;
  JavaObject newObject(std::string_view className, const std::vector<JavaValue>& args) override;
  JavaValue getStatic(JavaObject javaClass, std::string_view field) override;
  JavaValue call(JavaObject target, std::string_view method, const std::vector<JavaValue>& args) override;
  JavaValue callStatic(JavaObject javaClass, std::string_view method, const std::vector<JavaValue>& args) override;
  void runOnUiThread(std::function<void()> runnable) override;

  // Once per frame from the front-end: runs the posted runnables, then ages the notices.
  void update(float realSeconds);
  NoticeBoard& notices() { return notices_; }
  const NoticeBoard& notices() const { return notices_; }

private:
  enum class Kind { Class, Activity, Intent, Toast };
  struct Object {
    Kind kind = Kind::Class;
    std::string className;  // classes
    std::string action;     // intents
    std::string type;
    std::map<std::string, JavaValue> extras;
    JavaObject inner;       // a chooser's intent
    std::string text;       // toasts
    int32_t duration = 0;
  };

  JavaObject add(Object object);
  Object* get(JavaObject handle);
  JavaValue unsupported(const std::string& what);
  void startActivity(JavaObject intent);
  void share(const Object& intent, const std::string& title);

  Log& log_;
  ClipboardFn clipboard_;
  NoticeBoard notices_;
  int32_t nextId_ = 1;
  std::map<int32_t, Object> objects_;
  std::map<std::string, int32_t, std::less<>> classes_;
  int32_t activity_ = 0;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace hs
