/*
 * Finds an operation in the target's own schema and calls it through that entry, so callers need
 * no class header. The two functions chain: a null from findLiveComponent() makes callOperation()
 * return false without logging.
 */
#include "menus/OperationCall.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace hs {

bool callOperation(Component* target, std::string_view operation, const OpArg& arg) {
  if (!target) return false;
  const OpInfo* op = target->type().schema.findOp(operation);
  if (!op) {
    target->engine().log().warning(target->type().name + " on '" + logValue(target->gameObject().name()) +
                                   "' has no operation '" + logValue(operation) + "'");
    return false;
  }
  op->call(*target, arg);
  return true;
}

Component* findLiveComponent(const Engine& engine, std::string_view typeName) {
  const ComponentType* type = engine.types().find(typeName);
  return type ? engine.findObjectOfType(*type) : nullptr;
}

}  // namespace hs
