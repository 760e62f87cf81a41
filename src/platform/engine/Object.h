#pragma once
// Base of everything the registry tracks: scene objects and components.

#include "platform/engine/ObjectRegistry.h"

namespace hs {

class Object {
public:
  Object() : handle_(ObjectRegistry::global().add(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { ObjectRegistry::global().remove(handle_); }

  Handle handle() const { return handle_; }

private:
  Handle handle_;
};

}  // namespace hs
