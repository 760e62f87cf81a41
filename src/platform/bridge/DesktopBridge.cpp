/*
 * Acts out Android calls on a table of small records keyed by handle id. findClass, newObject and
 * callStatic add records, call edits or runs them, and startActivity unwraps a chooser and passes
 * a send intent to share, which ends in the clipboard, a notice and a log line. Requests outside
 * that set go to unsupported, which warns and answers null. The mutex guards only the queue of
 * posted runnables, so calls that touch the records or the notices must not run at the same time.
 */
#include "platform/bridge/DesktopBridge.h"

#include "platform/bridge/AndroidConstants.h"
#include "platform/bridge/Clipboard.h"
#include "platform/log/Log.h"

namespace hs {

DesktopBridge::DesktopBridge(Log& log, ClipboardFn copyToClipboard)
    : log_(log), clipboard_(copyToClipboard ? std::move(copyToClipboard) : ClipboardFn(copyToSystemClipboard)) {}

// Ids only grow and the map is sorted by id, so walking from begin() meets the oldest record
// first. With two classes registered the limit is 256 + 2 + 1 = 259, and the 260th record pushes
// out the oldest intent or toast.
JavaObject DesktopBridge::add(Object object) {
  JavaObject handle{nextId_++};
  objects_[handle.id] = std::move(object);
  // Let the oldest intents and toasts go; classes and the activity stay for good.
  for (auto it = objects_.begin(); objects_.size() > kMaxObjects + classes_.size() + 1 && it != objects_.end();) {
    if (it->second.kind == Kind::Intent || it->second.kind == Kind::Toast) it = objects_.erase(it);
    else ++it;
  }
  return handle;
}

// Null handles, ids this bridge never gave out and records already let go all end as nullptr,
// since ids start at 1 and are not reused. The pointer holds until its record is erased, which a
// later add can do.
DesktopBridge::Object* DesktopBridge::get(JavaObject handle) {
  auto it = objects_.find(handle.id);
  return it == objects_.end() ? nullptr : &it->second;
}

JavaValue DesktopBridge::unsupported(const std::string& what) {
  log_.warning("Android bridge: " + what + " is not available on the desktop");
  return {};
}

JavaObject DesktopBridge::findClass(std::string_view className) {
  // Asking again for a class gives the same handle, so classes do not pile up in a table that
  // never evicts them.
  if (auto it = classes_.find(className); it != classes_.end()) return JavaObject{it->second};
  if (className != android::kIntent && className != android::kToast && className != kPlayerClass) {
    unsupported("class " + std::string(className));
    return {};
  }
  Object c;
  c.kind = Kind::Class;
  c.className = std::string(className);
  JavaObject handle = add(std::move(c));
  classes_[std::string(className)] = handle.id;
  return handle;
}

JavaObject DesktopBridge::newObject(std::string_view className, const std::vector<JavaValue>& args) {
  if (className != android::kIntent) {
    unsupported("new " + std::string(className));
    return {};
  }
  Object intent;
  intent.kind = Kind::Intent;
  if (!args.empty()) intent.action = args[0].asString();  // Intent(String action)
  return add(std::move(intent));
}

JavaValue DesktopBridge::getStatic(JavaObject javaClass, std::string_view field) {
  Object* c = get(javaClass);
  if (!c || c->kind != Kind::Class) return unsupported("a static field of a null class");
  if (c->className == kPlayerClass && field == kCurrentActivityField) {
    // The activity record is made on the first request and its id kept, so later requests get an
    // equal handle; 0 means not made yet.
    if (!activity_) {
      Object activity;
      activity.kind = Kind::Activity;
      activity_ = add(std::move(activity)).id;
    }
    return JavaObject{activity_};
  }
  if (auto known = android::constant(c->className, field)) return *known;
  return unsupported(c->className + "." + std::string(field));
}

JavaValue DesktopBridge::call(JavaObject target, std::string_view method, const std::vector<JavaValue>& args) {
  Object* o = get(target);
  if (!o) return unsupported(std::string(method) + " on a null object");
  // A missing argument reads as null, which then becomes an empty text, 0 or a null object instead
  // of an access past the end.
  auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : JavaValue(); };
  switch (o->kind) {
    case Kind::Intent:
      // The builder calls answer the intent itself, as Android's do.
      if (method == "setAction") {
        o->action = arg(0).asString();
        return target;
      }
      if (method == "setType") {
        o->type = arg(0).asString();
        return target;
      }
      if (method == "putExtra") {
        // A second putExtra with the same key replaces the first value.
        o->extras[arg(0).asString()] = arg(1);
        return target;
      }
      break;
    case Kind::Toast:
      if (method == "show") {
        // Any duration other than kToastLong counts as short, including a missing one, which
        // makeText stored as 0.
        float seconds = o->duration == android::kToastLong ? kToastLongSeconds : kToastShortSeconds;
        notices_.show(o->text, seconds);
        log_.info("Toast: " + logValue(o->text));
        return {};
      }
      break;
    case Kind::Activity:
      if (method == "startActivity") {
        startActivity(arg(0).asObject());
        return {};
      }
      break;
    case Kind::Class: break;
  }
  return unsupported("method " + std::string(method));
}

JavaValue DesktopBridge::callStatic(JavaObject javaClass, std::string_view method,
                                    const std::vector<JavaValue>& args) {
  Object* c = get(javaClass);
  if (!c || c->kind != Kind::Class) return unsupported(std::string(method) + " on a null class");
  auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : JavaValue(); };
  if (c->className == android::kIntent && method == "createChooser") {
    Object chooser;
    chooser.kind = Kind::Intent;
    chooser.action = std::string(android::kActionChooser);
    // The chooser keeps only the handle of its intent, not a copy. If that intent is let go before
    // startActivity, the lookup there fails and nothing is shared.
    chooser.inner = arg(0).asObject();
    chooser.extras[std::string(android::kExtraTitle)] = arg(1);
    return add(std::move(chooser));
  }
  if (c->className == android::kToast && method == "makeText") {
    Object toast;
    toast.kind = Kind::Toast;
    // Argument 0 is the Android context, which has no use here; the text comes second and the
    // duration third.
    toast.text = arg(1).asString();
    toast.duration = arg(2).asInt();
    return add(std::move(toast));
  }
  return unsupported(c->className + "." + std::string(method));
}

void DesktopBridge::startActivity(JavaObject handle) {
  Object* intent = get(handle);
  if (!intent || intent->kind != Kind::Intent) {
    unsupported("startActivity without an intent");
    return;
  }
  std::string title;
  if (intent->action == android::kActionChooser) {
    // The title is read before the pointer moves on to the inner intent. Only one level is
    // unwrapped, so a chooser inside a chooser ends as unsupported.
    title = intent->extras[std::string(android::kExtraTitle)].asString();
    intent = get(intent->inner);
    if (!intent || intent->kind != Kind::Intent) {
      unsupported("a chooser without an intent");
      return;
    }
  }
  if (intent->action == android::kActionSend) {
    share(*intent, title);
    return;
  }
  unsupported("an activity for \"" + intent->action + "\"");
}

void DesktopBridge::share(const Object& intent, const std::string& title) {
  auto extra = [&](std::string_view key) {
    auto it = intent.extras.find(std::string(key));
    return it == intent.extras.end() ? std::string() : it->second.asString();
  };
  std::string subject = extra(android::kExtraSubject);
  std::string text = extra(android::kExtraText);
  bool copied = clipboard_(text);
  std::string notice = title.empty() ? subject : title;
  // Title "Share", subject "Score" and text "42" give "Share - Score: 42". Without a title the
  // subject takes its place, and a title equal to the subject is not repeated.
  if (!subject.empty() && notice != subject) notice += " - " + subject;
  notice += ": " + text;
  if (copied) notice += " (copied to the clipboard)";
  notices_.show(notice, kShareNoticeSeconds);
  log_.info("Shared " + logValue(text) + (copied ? ", copied to the clipboard" : ""));
}

void DesktopBridge::runOnUiThread(std::function<void()> runnable) {
  if (!runnable) return;
  std::lock_guard<std::mutex> lock(postedMutex_);
  posted_.push_back(std::move(runnable));
}

void DesktopBridge::update(float realSeconds) {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard<std::mutex> lock(postedMutex_);
    // The queue is emptied under the lock but run outside it, so a runnable may post another
    // without a deadlock; that one waits for the next update.
    due.swap(posted_);
  }
  for (auto& r : due) r();
  // Ageing comes after the runnables, so a 2 second toast shown by one of them in a 0.1 second
  // frame has 1.9 seconds left afterwards.
  notices_.update(realSeconds);
}

}  // namespace hs
