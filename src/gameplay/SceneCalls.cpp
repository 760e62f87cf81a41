/*
 * Operations and component types are looked up by name at run time, so a caller needs no header of
 * the class it reaches, and a failed lookup comes back as false or null.
 */
#include "gameplay/SceneCalls.h"

#include <string>

#include "menus/SoundManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace hs {

bool requestOperation(Component* target, std::string_view operation) {
  if (!target) return false;
  const OpInfo* op = target->type().schema.findOp(operation);
  if (!op) {
    target->engine().log().warning(target->type().name + " on '" + logValue(target->gameObject().name()) +
                                   "' has no operation '" + logValue(operation) + "'");
    return false;
  }
  // True means the operation was found and called, not that it achieved anything.
  op->call(*target, OpArg{});
  return true;
}

Component* findComponentNamed(const Engine& engine, std::string_view typeName) {
  const ComponentType* type = engine.types().find(typeName);
  return type ? engine.findObjectOfType(*type) : nullptr;
}

void playSound(ClipRef SoundManager::*clip) {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayOneShotClip(sm->*clip);
}

}  // namespace hs
