/*
 * Answers requests with handles numbered in the order they are made, and writes a text line for
 * each request once its answer is known. Only handles from findClass keep a name, which getStatic
 * uses to find constants and the lines use to stay readable. Posted runnables wait until
 * runUiThread is called.
 */
#include "platform/bridge/RecordingBridge.h"

#include "platform/bridge/AndroidConstants.h"

namespace hs {

// Numbering starts at 1 and goes on after clear(), which empties only the lines, so old handles
// stay distinct from new ones.
JavaObject RecordingBridge::standIn(std::string className) {
  JavaObject object{nextId_++};
  if (!className.empty()) classNames_[object.id] = std::move(className);
  return object;
}

std::string RecordingBridge::classOf(JavaObject object) const {
  auto it = classNames_.find(object.id);
  // A handle without a stored name is written as its id, such as "@5", or as "null" for id 0.
  return it == classNames_.end() ? JavaValue(object).describe() : it->second;
}

std::string RecordingBridge::argList(const std::vector<JavaValue>& args) {
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i].describe();
  return out;
}

JavaObject RecordingBridge::findClass(std::string_view className) {
  // Each request makes a new handle, even for a class already found, unlike the desktop bridge.
  JavaObject c = standIn(std::string(className));
  lines_.push_back("class " + std::string(className) + " -> " + JavaValue(c).describe());
  return c;
}

JavaObject RecordingBridge::newObject(std::string_view className, const std::vector<JavaValue>& args) {
  JavaObject o = standIn();
  lines_.push_back("new " + std::string(className) + "(" + argList(args) + ") -> " + JavaValue(o).describe());
  return o;
}

JavaValue RecordingBridge::getStatic(JavaObject javaClass, std::string_view field) {
  JavaValue value;
  // A null class gives null and uses up no id, but the request is still recorded.
  if (javaClass) {
    std::string name = classOf(javaClass);
    if (name == kPlayerClass && field == kCurrentActivityField) {
      if (activityAvailable) value = standIn();
    } else if (auto known = android::constant(name, field)) {
      value = *known;
    } else {
      // An unknown field still gets a usable handle, so the calls that follow it are recorded too.
      value = standIn();
    }
  }
  lines_.push_back("get " + classOf(javaClass) + "." + std::string(field) + " -> " + value.describe());
  return value;
}

JavaValue RecordingBridge::call(JavaObject target, std::string_view method, const std::vector<JavaValue>& args) {
  JavaValue result;
  // Builder calls get a fresh handle as well, where the desktop bridge returns the target itself.
  if (target) result = standIn();
  lines_.push_back("call " + JavaValue(target).describe() + "." + std::string(method) + "(" + argList(args) +
                   ") -> " + result.describe());
  return result;
}

JavaValue RecordingBridge::callStatic(JavaObject javaClass, std::string_view method,
                                      const std::vector<JavaValue>& args) {
  JavaValue result;
  if (javaClass) result = standIn();
  lines_.push_back("static " + classOf(javaClass) + "." + std::string(method) + "(" + argList(args) + ") -> " +
                   result.describe());
  return result;
}

void RecordingBridge::runOnUiThread(std::function<void()> runnable) {
  lines_.push_back("runOnUiThread");
  // An empty runnable leaves its line but is not queued, so pendingRunnables() can be lower than
  // the number of such lines.
  if (runnable) posted_.push_back(std::move(runnable));
}

int RecordingBridge::runUiThread() {
  std::vector<std::function<void()>> due;
  // Swapping first keeps the loop's vector unchanged while runnables post more; those wait for the
  // next call and are not counted.
  due.swap(posted_);
  for (auto& r : due) r();
  return static_cast<int>(due.size());
}

}  // namespace hs
