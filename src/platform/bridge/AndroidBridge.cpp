/*
 * Finds the running activity with two virtual calls, so each bridge answers through its own class
 * lookup and static fields.
 */
#include "platform/bridge/AndroidBridge.h"

namespace hs {

JavaObject AndroidBridge::currentActivity() {
  JavaObject player = findClass(kPlayerClass);
  return getStatic(player, kCurrentActivityField).asObject();
}

}  // namespace hs
