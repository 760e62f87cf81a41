#pragma once
// A bridge for tests: answers every request with stand-in objects (known Android constants with
// their real values) and keeps the exact sequence of requests as readable lines, e.g.
//   class android.content.Intent -> @1
//   new android.content.Intent() -> @2
//   get android.content.Intent.ACTION_SEND -> "android.intent.action.SEND"
//   call @2.setType("text/plain") -> @3
//   static android.content.Intent.createChooser(@2, "Title") -> @4
//   runOnUiThread

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/bridge/AndroidBridge.h"

namespace hs {

class RecordingBridge : public AndroidBridge {
public:
  // Off: the player class has no running activity to hand out.
  bool activityAvailable = true;

  JavaObject findClass(std::string_view className) override;
  JavaObject newObject(std::string_view className, const std::vector<JavaValue>& args) override;
  JavaValue getStatic(JavaObject javaClass, std::string_view field) override;
  JavaValue call(JavaObject target, std::string_view method, const std::vector<JavaValue>& args) override;
  JavaValue callStatic(JavaObject javaClass, std::string_view method, const std::vector<JavaValue>& args) override;
  void runOnUiThread(std::function<void()> runnable) override;

  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  // Runs what was posted to the UI thread, in order; returns how many ran.
  int runUiThread();
  std::size_t pendingRunnables() const { return posted_.size(); }

private:
  JavaObject standIn(std::string className = {});
  std::string classOf(JavaObject object) const;
  static std::string argList(const std::vector<JavaValue>& args);

  int32_t nextId_ = 1;
  std::map<int32_t, std::string> classNames_;  // class handles → their names
  std::vector<std::function<void()>> posted_;
  std::vector<std::string> lines_;
};

}  // namespace hs
