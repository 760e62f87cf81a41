#pragma once
// The game's way into the Android system (share sheet, toasts, the running activity), shaped
// like the Java bridge an Android engine offers: classes by name, new objects, static fields,
// calls on objects and classes, and runnables posted to the UI thread. Every call is safe with
// null or unknown handles: it does nothing and answers null.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/bridge/JavaValue.h"

namespace hs {

class AndroidBridge {
public:
  // The engine's own activity class; its static field "currentActivity" is the running activity.
  static constexpr std::string_view kPlayerClass = "com.hornstorm.engine.GameActivity";
  static constexpr std::string_view kCurrentActivityField = "currentActivity";

  virtual ~AndroidBridge() = default;

  // A class by its fully qualified name; null when the platform has no such class.
  virtual JavaObject findClass(std::string_view className) = 0;
  virtual JavaObject newObject(std::string_view className, const std::vector<JavaValue>& args) = 0;
  virtual JavaValue getStatic(JavaObject javaClass, std::string_view field) = 0;
  virtual JavaValue call(JavaObject target, std::string_view method, const std::vector<JavaValue>& args) = 0;
  virtual JavaValue callStatic(JavaObject javaClass, std::string_view method, const std::vector<JavaValue>& args) = 0;
  // Runs the runnable on the platform's UI thread, some time after this call returns.
  virtual void runOnUiThread(std::function<void()> runnable) = 0;

  // The running activity (the player class's static field); null when there is none.
  JavaObject currentActivity();
};

}  // namespace hs
