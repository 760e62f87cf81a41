#pragma once
// What a component (or a plain record inside one) declares once about itself: its fields, so
// that scene files can set them, and its bindable operations, so that controls and delayed calls
// can name them. Names are resolved when a scene loads, never per call.
//
//   static void describe(Schema<SceneSwitch>& s) {
//     s.field("time", &SceneSwitch::time);
//     s.op("Switch", &SceneSwitch::Switch);
//   }

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Math.h"

namespace hs {

class Component;
class GameObject;
struct ComponentType;
struct Template;
struct Sprite;
using TemplateRef = std::shared_ptr<const Template>;
using SpriteRef = std::shared_ptr<const Sprite>;

enum class FieldKind {
  Int, Float, Bool, String, Vec2, Vec3, Vec4, Quat,
  ObjectRef, ComponentRef, TemplateRef, Clip, Sprite, Curve, Record, Array, Binding
};

class SchemaBase;

struct FieldType {
  FieldKind kind;
  const ComponentType* (*componentType)() = nullptr;  // ComponentRef
  const SchemaBase* (*record)() = nullptr;            // Record
  const FieldType* element = nullptr;                 // Array
  void (*resize)(void* vector, std::size_t n) = nullptr;
  void* (*at)(void* vector, std::size_t i) = nullptr;
  std::size_t (*size)(const void* vector) = nullptr;
  void (*assignComponent)(void* ref, Component* target) = nullptr;  // ComponentRef
};

// The values content may give a number field (both ends included); for a list of numbers they
// bound each item, and `minItems` the list's length.
struct FieldRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  std::size_t minItems = 0;
};

struct FieldInfo {
  std::string name;
  const FieldType* type;
  std::function<void*(void*)> address;  // object → the field inside it
  // A value outside gives one log line at load and the field keeps the value it has.
  std::optional<FieldRange> range;
};

enum class ArgKind { None, Int, Float, Bool, String, Object };

struct OpArg {
  ArgKind kind = ArgKind::None;
  int32_t i = 0;
  float f = 0.0f;
  bool b = false;
  std::string s;
  Ref<GameObject> object;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

// A control's or event's call of a bindable operation, as the scene data declares it: resolved
// once at load (target component, operation, argument).
struct OpBinding {
  Ref<Component> target;
  const OpInfo* op = nullptr;
  OpArg arg;
  void invoke() const;
};

class SchemaBase {
public:
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<OpInfo>& ops() const { return ops_; }
  const FieldInfo* findField(std::string_view name) const {
    for (const auto& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }
  const OpInfo* findOp(std::string_view name) const {
    for (const auto& o : ops_)
      if (o.name == name) return &o;
    return nullptr;
  }

protected:
  std::vector<FieldInfo> fields_;
  std::vector<OpInfo> ops_;
};

template <class M>
const FieldType* fieldTypeOf();

template <class T>
class Schema : public SchemaBase {
public:
  template <class M>
  Schema& field(std::string name, M T::*member) {
    fields_.push_back({std::move(name), fieldTypeOf<M>(),
                       [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); },
                       std::nullopt});
    return *this;
  }
  // Bounds for the field declared last (see FieldRange).
  Schema& range(double min, double max) {
    FieldRange& r = lastRange();
    r.min = min;
    r.max = max;
    return *this;
  }
  Schema& minItems(std::size_t n) {
    lastRange().minItems = n;
    return *this;
  }

  Schema& op(std::string name, void (T::*fn)()) {
    return addOp(std::move(name), ArgKind::None, [fn](T& t, const OpArg&) { (t.*fn)(); });
  }
  Schema& op(std::string name, void (T::*fn)(int32_t)) {
    return addOp(std::move(name), ArgKind::Int, [fn](T& t, const OpArg& a) { (t.*fn)(a.i); });
  }
  Schema& op(std::string name, void (T::*fn)(float)) {
    return addOp(std::move(name), ArgKind::Float, [fn](T& t, const OpArg& a) { (t.*fn)(a.f); });
  }
  Schema& op(std::string name, void (T::*fn)(bool)) {
    return addOp(std::move(name), ArgKind::Bool, [fn](T& t, const OpArg& a) { (t.*fn)(a.b); });
  }
  Schema& op(std::string name, void (T::*fn)(const std::string&)) {
    return addOp(std::move(name), ArgKind::String, [fn](T& t, const OpArg& a) { (t.*fn)(a.s); });
  }
  Schema& op(std::string name, void (T::*fn)(GameObject*)) {
    return addOp(std::move(name), ArgKind::Object, [fn](T& t, const OpArg& a) { (t.*fn)(a.object.get()); });
  }

private:
  FieldRange& lastRange() {
    if (!fields_.back().range) fields_.back().range.emplace();
    return *fields_.back().range;
  }
  Schema& addOp(std::string name, ArgKind kind, std::function<void(T&, const OpArg&)> call) {
    ops_.push_back({std::move(name), kind, [call = std::move(call)](Component& c, const OpArg& a) {
                      call(static_cast<T&>(c), a);
                    }});
    return *this;
  }
};

// Records are plain structs with `static void describe(Schema<R>&)`.
template <class R>
const SchemaBase* recordSchemaOf() {
  static const Schema<R> schema = [] {
    Schema<R> s;
    R::describe(s);
    return s;
  }();
  return &schema;
}

template <class T>
const ComponentType& componentTypeOf();

namespace detail {
template <class V>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
  using Element = E;
};
template <class R>
struct IsRef : std::false_type {};
template <class E>
struct IsRef<Ref<E>> : std::true_type {
  using Target = E;
};
template <class E>
const ComponentType* componentTypeThunk() {
  return &componentTypeOf<E>();
}
template <class E>
void assignComponentThunk(void* ref, Component* target) {
  *static_cast<Ref<E>*>(ref) = Ref<E>(dynamic_cast<E*>(target));
}
}  // namespace detail

template <class M>
const FieldType* fieldTypeOf() {
  if constexpr (std::is_same_v<M, int32_t> || (std::is_enum_v<M> && sizeof(M) == sizeof(int32_t))) {
    // 32-bit enumerations are stored as their integer value, so any value a scene writes stays.
    static const FieldType t{FieldKind::Int};
    return &t;
  } else if constexpr (std::is_same_v<M, float>) {
    static const FieldType t{FieldKind::Float};
    return &t;
  } else if constexpr (std::is_same_v<M, bool>) {
    static const FieldType t{FieldKind::Bool};
    return &t;
  } else if constexpr (std::is_same_v<M, std::string>) {
    static const FieldType t{FieldKind::String};
    return &t;
  } else if constexpr (std::is_same_v<M, Vec2>) {
    static const FieldType t{FieldKind::Vec2};
    return &t;
  } else if constexpr (std::is_same_v<M, Vec3>) {
    static const FieldType t{FieldKind::Vec3};
    return &t;
  } else if constexpr (std::is_same_v<M, Vec4>) {
    static const FieldType t{FieldKind::Vec4};
    return &t;
  } else if constexpr (std::is_same_v<M, Quat>) {
    static const FieldType t{FieldKind::Quat};
    return &t;
  } else if constexpr (std::is_same_v<M, TemplateRef>) {
    static const FieldType t{FieldKind::TemplateRef};
    return &t;
  } else if constexpr (std::is_same_v<M, ClipRef>) {
    static const FieldType t{FieldKind::Clip};
    return &t;
  } else if constexpr (std::is_same_v<M, SpriteRef>) {
    static const FieldType t{FieldKind::Sprite};
    return &t;
  } else if constexpr (std::is_same_v<M, OpBinding>) {
    static const FieldType t{FieldKind::Binding};
    return &t;
  } else if constexpr (std::is_same_v<M, AnimationCurve>) {
    static const FieldType t{FieldKind::Curve};
    return &t;
  } else if constexpr (detail::IsRef<M>::value) {
    using Target = typename detail::IsRef<M>::Target;
    if constexpr (std::is_same_v<Target, GameObject>) {
      static const FieldType t{FieldKind::ObjectRef};
      return &t;
    } else {
      static const FieldType t{FieldKind::ComponentRef, &detail::componentTypeThunk<Target>, nullptr, nullptr,
                               nullptr, nullptr, nullptr, &detail::assignComponentThunk<Target>};
      return &t;
    }
  } else if constexpr (detail::IsVector<M>::value) {
    using E = typename detail::IsVector<M>::Element;
    static const FieldType t{FieldKind::Array,
                             nullptr,
                             nullptr,
                             fieldTypeOf<E>(),
                             [](void* v, std::size_t n) { static_cast<std::vector<E>*>(v)->resize(n); },
                             [](void* v, std::size_t i) -> void* { return &(*static_cast<std::vector<E>*>(v))[i]; },
                             [](const void* v) { return static_cast<const std::vector<E>*>(v)->size(); }};
    return &t;
  } else {
    static const FieldType t{FieldKind::Record, nullptr, &recordSchemaOf<M>};
    return &t;
  }
}

}  // namespace hs
